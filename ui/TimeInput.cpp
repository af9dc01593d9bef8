/*
 * Events go to the history functions first and reach QTimeEdit only when those return false; Tab
 * bypasses the base editor's stepping through its fields.
 */
#include "TimeInput.h"

#include "HistoryKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

bool TimeInput::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

bool TimeInput::event(QEvent* event)
{
    return ZK4Keys_claimHistoryKey(*event) || QTimeEdit::event(event);
}

void TimeInput::keyPressEvent(QKeyEvent* event)
{
    if (ZK4Keys_runHistoryKey(*event, *lineEdit()))
        event->accept();
    else
        QTimeEdit::keyPressEvent(event);
}
