/*
 * Serves square pixmaps from one file per size and keeps each one it has read in a hash keyed by
 * side. pixmap() picks the file through sideFor(), reads it on first use and scales it down to
 * what actualSize() allows; paint() asks pixmap() for device pixels and centres the result. With
 * sides 16, 32 and 48, a request for 20x24 reads the 32 file and returns 20x20.
 */
#include "SizedFileIconEngine.h"

#include "DecodedImage.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

SizedFileIconEngine::SizedFileIconEngine(QString pattern, QList<int> sides)
    : pattern(std::move(pattern)), sides(std::move(sides))
{
}

int SizedFileIconEngine::sideFor(const QSize& size) const
{
    const int wanted = std::max(size.width(), size.height());
    const auto found = std::lower_bound(sides.begin(), sides.end(), wanted);
    return found == sides.end() ? sides.back() : *found;
}

QSize SizedFileIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    // A square picture, never enlarged, shrunk to fit the size asked for.
    const int side = std::min({sideFor(size), size.width(), size.height()});
    return {side, side};
}

QPixmap SizedFileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // sideFor() falls back to the last side, so the list must not be empty from here on.
    if (sides.isEmpty() || size.isEmpty())
        return {};
    const int side = sideFor(size);
    auto found = read.find(side);
    // A null picture is stored too, so a file that gave none is not read again.
    if (found == read.end())
        found = read.insert(side, QPixmap::fromImage(ZK4Images_readDecoded(pattern.arg(side))));
    const QSize shown = actualSize(size, mode, state);
    if (found->isNull() || found->size() == shown)
        return *found;
    return found->scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SizedFileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 16x16 rect at ratio 1.5 asks for 24x24 pixels; setting the ratio makes them 16x16 logical
    // units again.
    QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    picture.setDevicePixelRatio(ratio);
    const QSizeF shown = picture.deviceIndependentSize();
    painter->drawPixmap(QRectF(rect.x() + (rect.width() - shown.width()) / 2,
                               rect.y() + (rect.height() - shown.height()) / 2, shown.width(), shown.height()),
                        picture, QRectF(picture.rect()));
}

QList<QSize> SizedFileIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (int side : sides)
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine* SizedFileIconEngine::clone() const
{
    return new SizedFileIconEngine(*this);
}

QString SizedFileIconEngine::key() const
{
    return QStringLiteral("SizedFileIconEngine");
}
