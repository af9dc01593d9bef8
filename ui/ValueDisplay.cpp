#include "ValueDisplay.h"

#include <QMouseEvent>

void ValueDisplay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void ValueDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
