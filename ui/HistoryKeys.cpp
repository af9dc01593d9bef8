#include "HistoryKeys.h"

#include <QKeyEvent>

HistoryKey ZK4Keys_historyKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
    if (event.key() == Qt::Key_Z && held == Qt::ControlModifier)
        return HistoryKey::Undo;
    if ((event.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event.key() == Qt::Key_Y && held == Qt::ControlModifier))
        return HistoryKey::Redo;
    return HistoryKey::None;
}
