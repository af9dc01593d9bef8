#pragma once

// A value of the current product, shown as a label. Pressing it and clicking it are reported separately: a
// press moves the focus away from an open editor, which commits it, before the click opens the next editor.
// From the keyboard it takes the focus in its turn, and Enter, Space or F2 opens the editor as a click does.

#include "ElidingLabel.h"

class ValueDisplay : public ElidingLabel
{
    Q_OBJECT

public:
    using ElidingLabel::ElidingLabel;

    // Shows the value, and tells a screen reader of the change: the display is named by its caption, so Qt's label
    // would say nothing when only its text changes.
    void showValue(const QString& value);

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
