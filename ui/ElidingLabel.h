#pragma once

// A label that never cuts through letters: a line too wide ends in an ellipsis, and when the text has more lines
// than the height holds, the last line that fits ends in one.

#include <QLabel>
#include <QList>
#include <QRectF>

class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    struct ShownLine
    {
        QString text;
        QRectF rect; // the line's full height and the contents' width, in the label's coordinates
    };
    // The lines as they are painted.
    QList<ShownLine> shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
