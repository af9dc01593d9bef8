#pragma once

// The time editor. Tab leaves it for the next control, as from every other editor, instead of moving from
// one of its fields to the next; the arrow keys move between the fields.

#include <QTimeEdit>

class TimeInput : public QTimeEdit
{
    Q_OBJECT

public:
    using QTimeEdit::QTimeEdit;

protected:
    bool focusNextPrevChild(bool next) override;
    // Undo and redo of the digits typed are the editor's own (HistoryKeys.h).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
