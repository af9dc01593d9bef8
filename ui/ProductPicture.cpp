#include "ProductPicture.h"

#include "KeyboardFocus.h"

#include <QKeyEvent>

void ProductPicture::keyPressEvent(QKeyEvent* event)
{
    if (!ZK4Keys_opensEditor(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    emit activated();
}

void ProductPicture::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    ZK4Focus_paintFrame(*this);
}

void ProductPicture::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void ProductPicture::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}
