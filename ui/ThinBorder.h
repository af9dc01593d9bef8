#pragma once

// The thin border of the window's boxes. Qt draws a one-pixel frame at logical coordinates; at a fractional scale
// factor (125 %) a side of it can fall on a device pixel outside the box and vanish. This border is drawn on the
// device pixels just inside the box instead, one device pixel wide (two from a scale of 2 on), so every side shows
// at any scale. The box keeps one pixel free on each side for it, as the frame did.

#include <QObject>

class QFrame;

class ThinBorder : public QObject
{
    Q_OBJECT

public:
    // Replaces the frame's own border by this one.
    static void apply(QFrame* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
