#pragma once

// A radio button of a pair. Tab and Backtab enter the pair at its checked button, so that Space, pressed to
// confirm what is shown, never flips the choice.

#include <QRadioButton>

class PairedRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
