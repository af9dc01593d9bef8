#include "ThinBorder.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// One side of the box is this many device pixels wide.
int sideWidth(qreal scale)
{
    return std::max(1, int(std::floor(scale)));
}

void paintBorder(QWidget* widget)
{
    QPainter painter(widget);
    const QTransform toDevice = painter.deviceTransform();
    const QRectF box = toDevice.mapRect(QRectF(widget->rect()));
    // The whole device pixels that lie inside the box; a pixel the box only partly covers may belong to the
    // neighbour.
    constexpr qreal slack = 1e-6;
    const int left = int(std::ceil(box.left() - slack));
    const int top = int(std::ceil(box.top() - slack));
    const int right = int(std::floor(box.right() + slack));
    const int bottom = int(std::floor(box.bottom() + slack));
    const int side = sideWidth(toDevice.m11());
    painter.setWorldTransform(toDevice.inverted());
    // Greyed with the box, as Qt's frame was.
    const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor colour = widget->palette().color(group, widget->foregroundRole());
    painter.fillRect(QRect(left, top, right - left, side), colour);
    painter.fillRect(QRect(left, bottom - side, right - left, side), colour);
    painter.fillRect(QRect(left, top, side, bottom - top), colour);
    painter.fillRect(QRect(right - side, top, side, bottom - top), colour);
}

} // namespace

void ThinBorder::apply(QFrame* frame)
{
    if (qobject_cast<QAbstractScrollArea*>(frame)) {
        // A scroll area keeps its viewport clear of the frame only while it has one; the frame's pixels are drawn
        // over by the border.
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
        frame->setContentsMargins(1, 1, 1, 1);
    }
    // One filter per box, owned by it, so nothing outlives the box it draws on.
    frame->installEventFilter(new ThinBorder(frame));
}

bool ThinBorder::eventFilter(QObject* watched, QEvent* event)
{
    // Drawn before the box paints its contents, which stay inside the pixel kept free on each side.
    if (event->type() == QEvent::Paint)
        paintBorder(static_cast<QWidget*>(watched));
    return false;
}
