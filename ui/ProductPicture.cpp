/*
 * Shows an image together with its list index, turns the opening keys into the activated signal,
 * and draws a focus frame over the picture.
 */
#include "ProductPicture.h"

#include "KeyboardFocus.h"

#include <QKeyEvent>
#include <QPixmap>

void ProductPicture::showPicture(const QImage& image, int index)
{
    shownIndex = index;
    setPixmap(QPixmap::fromImage(image));
}

void ProductPicture::showNoPicture()
{
    shownIndex = -1;
    clear();
}

QString ProductPicture::pictureName() const
{
    // An index of -1 means no picture and gives an empty name; index 0 gives "Picture 0".
    return shownIndex < 0 ? QString() : QStringLiteral("Picture %1").arg(shownIndex);
}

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
    // Requests the repaint in which paintEvent adds the frame; focusOutEvent does likewise to
    // remove it.
    update();
}

void ProductPicture::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}
