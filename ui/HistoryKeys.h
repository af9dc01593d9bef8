#pragma once

// The keys of undo and redo as an open editor keeps them for its own typing: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z
// redo, whatever the desktop's key scheme names. While an editor is open they are never the window's Undo and Redo,
// which would end the edit half way; only leaving the editor ends it.

class QKeyEvent;

enum class HistoryKey
{
    None,
    Undo,
    Redo
};

HistoryKey ZK4Keys_historyKey(const QKeyEvent& event);
