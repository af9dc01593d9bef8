#pragma once

// A value of the current product, shown as a label. Pressing it and clicking it are reported separately: a
// press moves the focus away from an open editor, which commits it, before the click opens the next editor.

#include "ElidingLabel.h"

class ValueDisplay : public ElidingLabel
{
    Q_OBJECT

public:
    using ElidingLabel::ElidingLabel;

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
