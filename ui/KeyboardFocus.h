#pragma once

// What the keyboard does where the mouse would click: the keys that open a value's editor, the keys that end an
// in-place editor, and the mark of the focus on boxes that have no focus look of their own.

class QKeyEvent;
class QWidget;

// Enter, Space or F2 on a focused value or picture opens what a click opens.
bool ZK4Keys_opensEditor(const QKeyEvent& event);

enum class EditorKey
{
    None,
    Commit, // Enter: stored as when the focus moves on
    Cancel  // Escape: closed with the value it opened with
};
// In the name box Enter is a line break, not a commit.
EditorKey ZK4Keys_editorKey(const QKeyEvent& event, bool enterBreaksLine);

// A frame in the highlight colour just inside the widget, drawn over its contents while it has the focus.
void ZK4Focus_paintFrame(QWidget& widget);
