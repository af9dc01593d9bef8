#pragma once

// The keys of undo and redo as an open editor keeps them for its own typing: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z
// redo, whatever the desktop's key scheme names. While an editor is open they are never the window's Undo and Redo,
// which would end the edit half way; only leaving the editor ends it.

class QEvent;
class QKeyEvent;
class QLineEdit;

enum class HistoryKey
{
    None,
    Undo,
    Redo
};

HistoryKey ZK4Keys_historyKey(const QKeyEvent& event);

// For the number and time editors, whose text is a line edit: the first claims the keys ahead of the window's
// shortcuts (true when the event was such a claim), the second undoes or redoes the typing (true when it did).
bool ZK4Keys_claimHistoryKey(QEvent& event);
bool ZK4Keys_runHistoryKey(const QKeyEvent& event, QLineEdit& text);
