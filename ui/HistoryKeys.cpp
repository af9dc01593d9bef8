/*
 * Recognises the undo and redo keys for a text box: claiming one at the shortcut stage makes it
 * arrive as a key press, which ZK4Keys_runHistoryKey then carries out.
 */
#include "HistoryKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

HistoryKey ZK4Keys_historyKey(const QKeyEvent& event)
{
    // The keypad flag is ignored, but an extra Alt or Meta matches nothing.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
    if (event.key() == Qt::Key_Z && held == Qt::ControlModifier)
        return HistoryKey::Undo;
    if ((event.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event.key() == Qt::Key_Y && held == Qt::ControlModifier))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

bool ZK4Keys_claimHistoryKey(QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride ||
        ZK4Keys_historyKey(static_cast<QKeyEvent&>(event)) == HistoryKey::None)
        return false;
    // An accepted override keeps Qt from triggering a shortcut with this key.
    event.accept();
    return true;
}

bool ZK4Keys_runHistoryKey(const QKeyEvent& event, QLineEdit& text)
{
    switch (ZK4Keys_historyKey(event)) {
    case HistoryKey::Undo:
        text.undo();
        // Used up even when there was nothing to undo.
        return true;
    case HistoryKey::Redo:
        text.redo();
        return true;
    case HistoryKey::None:
        break;
    }
    return false;
}
