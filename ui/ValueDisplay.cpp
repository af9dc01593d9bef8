/*
 * A left click, or a key that ZK4Keys_opensEditor() accepts, ends in clicked(); a mouse press of
 * any button emits pressed() first, the keyboard does not. The focus frame is painted after the
 * label, and each focus change asks for a repaint.
 */
#include "ValueDisplay.h"

#include "KeyboardFocus.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

void ValueDisplay::showValue(const QString& value)
{
    // Kept before setText() replaces it, because the accessibility event carries both texts.
    const QString shown = text();
    if (value == shown)
        return;
    setText(value);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, shown, value);
        QAccessible::updateAccessibility(&changed);
    }
}

void ValueDisplay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void ValueDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Releasing outside the display drops the click, though pressed() has already gone out.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ValueDisplay::keyPressEvent(QKeyEvent* event)
{
    if (!ZK4Keys_opensEditor(*event)) {
        ElidingLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void ValueDisplay::paintEvent(QPaintEvent* event)
{
    ElidingLabel::paintEvent(event);
    ZK4Focus_paintFrame(*this);
}

void ValueDisplay::focusInEvent(QFocusEvent* event)
{
    ElidingLabel::focusInEvent(event);
    update();
}

void ValueDisplay::focusOutEvent(QFocusEvent* event)
{
    ElidingLabel::focusOutEvent(event);
    update();
}
