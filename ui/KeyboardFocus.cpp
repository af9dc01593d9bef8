/*
 * Sorts key presses into commands and paints the focus mark, keeping no state: each function
 * answers from the event or widget it is given. The opening and ending keys share the same tests
 * for Enter and for modifiers.
 */
#include "KeyboardFocus.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Shift, Ctrl or Alt with the key make another command (Ctrl+Enter, Alt+F2), never this one.
bool isPlain(const QKeyEvent& event)
{
    // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; otherwise it
    // would count as a modified key.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool ZK4Keys_opensEditor(const QKeyEvent& event)
{
    return isPlain(event) && (isEnter(event) || event.key() == Qt::Key_Space || event.key() == Qt::Key_F2);
}

EditorKey ZK4Keys_editorKey(const QKeyEvent& event, bool enterBreaksLine)
{
    if (!isPlain(event))
        return EditorKey::None;
    if (event.key() == Qt::Key_Escape)
        return EditorKey::Cancel;
    if (isEnter(event) && !enterBreaksLine)
        return EditorKey::Commit;
    return EditorKey::None;
}

void ZK4Focus_paintFrame(QWidget& widget)
{
    if (!widget.hasFocus())
        return;
    QPainter painter(&widget);
    QPen pen(widget.palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The 2-pixel pen straddles its path: inset by 1, it covers pixels 0 to 2 at each edge and
    // nothing is clipped.
    painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}
