#include "ImageConversion.h"

#include "PixelFormat.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int ROW_BYTES = ZK4_PICTURE_SIDE * 2;
constexpr QRgb TRANSPARENT_FILL = qRgb(200, 200, 200);

} // namespace

QImage Utility_imageResize(const QImage& source, uint16_t width, uint16_t height)
{
    QImage target(width, height, QImage::Format_ARGB32);
    if (target.isNull())
        return target;
    target.fill(Qt::transparent);
    if (source.isNull())
        return target;

    // QPainter reads only the few source pixels nearest each target pixel, so a large photo drawn straight onto a
    // thumbnail comes out grainy; averaging it down to the target size first gives every source pixel its share.
    // Scaling a palette picture in its own format maps every averaged pixel back onto the palette, which speckles
    // the result and loses partial alpha; in 32-bit ARGB the averages stand as they are. Premultiplied, because
    // that is the form in which Qt averages, so a large source is not copied a second time.
    QImage drawn = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (drawn.width() > width || drawn.height() > height)
        drawn = drawn.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(0, 0, width, height), drawn, QRectF(drawn.rect()));
    return target;
}

void Utility_removeTransparentColor(QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return;
    // Both 32-bit alpha layouts hold alpha 0 as a zero top byte and an opaque colour as plain ARGB, so a pixel can be
    // tested and replaced in the stored word whichever of the two the picture uses.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture.convertTo(QImage::Format_ARGB32);

    const int width = std::min(picture.width(), ZK4_PICTURE_SIDE);
    const int height = std::min(picture.height(), ZK4_PICTURE_SIDE);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::replace_if(
            line, line + width, [](QRgb colour) { return qAlpha(colour) == 0; }, TRANSPARENT_FILL);
    }
}

void Utility_imageToZK4Pixels(const QImage& picture, uint8_t* pixelBytes)
{
    QImage source = picture.size() == QSize(ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE)
                        ? picture
                        : Utility_imageResize(picture, ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE);
    // The controller pixel ignores alpha but needs the colour itself, not the premultiplied one.
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32)
        source.convertTo(QImage::Format_ARGB32);

    for (int y = 0; y < ZK4_PICTURE_SIDE; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* row = pixelBytes + y * ROW_BYTES;
        for (int x = 0; x < ZK4_PICTURE_SIDE; ++x) {
            const uint16_t pixel = Utility_convertToZK4PixelFormat(line[x]);
            row[2 * x] = static_cast<uint8_t>(pixel & 0xFF);
            row[2 * x + 1] = static_cast<uint8_t>(pixel >> 8);
        }
    }
}

QImage Utility_zk4PixelsToImage(const uint8_t* pixelBytes)
{
    QImage picture(ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE, QImage::Format_RGB32);
    for (int y = 0; y < ZK4_PICTURE_SIDE; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const uint8_t* row = pixelBytes + y * ROW_BYTES;
        for (int x = 0; x < ZK4_PICTURE_SIDE; ++x)
            line[x] = Utility_convertZK4PixelToColor(static_cast<uint16_t>(row[2 * x] | row[2 * x + 1] << 8));
    }
    return picture;
}
