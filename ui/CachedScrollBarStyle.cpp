#include "CachedScrollBarStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <cmath>

namespace {

// Everything of the option that a scroll bar's look depends on.
QString lookKey(const QStyleOptionSlider& bar, qreal pixelRatio)
{
    return QStringLiteral("zk4-scroll-bar %1x%2 %3 %4 %5 %6 %7-%8 %9/%10 %11 %12 %13 %14 %15")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(int(bar.state))
        .arg(int(bar.subControls))
        .arg(int(bar.activeSubControls))
        .arg(int(bar.orientation))
        .arg(bar.minimum)
        .arg(bar.maximum)
        .arg(bar.sliderPosition)
        .arg(bar.pageStep)
        .arg(bar.singleStep)
        .arg(int(bar.upsideDown))
        .arg(int(bar.direction))
        .arg(bar.palette.cacheKey())
        .arg(pixelRatio);
}

} // namespace

CachedScrollBarStyle* CachedScrollBarStyle::instance()
{
    static CachedScrollBarStyle* const style = []() -> CachedScrollBarStyle* {
        // A style the factory cannot make again would leave the proxy drawing in another style than the window's.
        const QString name = QApplication::style()->name();
        if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
            return nullptr;
        auto* made = new CachedScrollBarStyle(name);
        made->setParent(qApp);
        return made;
    }();
    return style;
}

CachedScrollBarStyle::CachedScrollBarStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void CachedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // The device drawn on, which a widget's painting redirected into an image of another scale is too.
    const QPaintDevice* target = painter->paintEngine() ? painter->paintEngine()->paintDevice() : painter->device();
    const qreal pixelRatio = target->devicePixelRatioF();
    // A copy at a fractional scale could land half a pixel away from where the style would draw.
    if (control != CC_ScrollBar || !bar || bar->rect.isEmpty() || pixelRatio != std::floor(pixelRatio) ||
        !painter->transform().isIdentity()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QString key = lookKey(*bar, pixelRatio);
    QPixmap look;
    if (!QPixmapCache::find(key, &look)) {
        look = QPixmap(bar->rect.size() * pixelRatio);
        look.setDevicePixelRatio(pixelRatio);
        look.fill(Qt::transparent);
        QStyleOptionSlider atOrigin(*bar);
        atOrigin.rect.moveTopLeft(QPoint());
        QPainter drawing(&look);
        QProxyStyle::drawComplexControl(control, &atOrigin, &drawing, widget);
        drawing.end();
        QPixmapCache::insert(key, look);
    }
    painter->drawPixmap(bar->rect.topLeft(), look);
}
