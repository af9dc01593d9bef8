#pragma once

// The number editor. A plain spin box refuses the keystroke that would take the text past its maximum, so
// typing 600 into a box limited to 500 would leave 60. This one takes any digits and, when the edit ends,
// turns a number beyond its limits into the nearer limit.

#include <QSpinBox>

class DecimalInput : public QSpinBox
{
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& position) const override;
    int valueFromText(const QString& text) const override;
    // Undo and redo of the digits typed are the editor's own (HistoryKeys.h).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
