#include "ImageConversion.h"

#include "PixelFormat.h"

#include <QPainter>
#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int ROW_BYTES = ZK4_PICTURE_SIDE * 2;
constexpr QRgb TRANSPARENT_FILL = qRgb(200, 200, 200);

// A menu file's forty pictures are 196000 pixels each way it is read or written: eight pixels at a time where the
// processor has SSE2, a row's last eight done over the ones before where its length is no multiple of eight (the
// pixels are independent, so the overlap writes the same values again); elsewhere one at a time by PixelFormat.h,
// which the eight follow bit for bit.
void storedRowToColours(const uint8_t* stored, QRgb* colours, int count)
{
#ifdef __SSE2__
    if (count >= 8) {
        const __m128i red = _mm_set1_epi32(0x1F << 19);
        const __m128i green = _mm_set1_epi32(0x1F << 11);
        const __m128i blue = _mm_set1_epi32(0x1F << 3);
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        const __m128i zero = _mm_setzero_si128();
        const auto colour = [&](__m128i pixel) {
            return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(pixel, 19), red),
                                             _mm_and_si128(_mm_slli_epi32(pixel, 6), green)),
                                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(pixel, 7), blue), opaque));
        };
        const auto eight = [&](int x) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + 2 * x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(colours + x), colour(_mm_unpacklo_epi16(pixels, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(colours + x + 4), colour(_mm_unpackhi_epi16(pixels, zero)));
        };
        for (int x = 0; x + 8 < count; x += 8)
            eight(x);
        eight(count - 8);
        return;
    }
#endif
    for (int x = 0; x < count; ++x)
        colours[x] = Utility_convertZK4PixelToColor(static_cast<uint16_t>(stored[2 * x] | stored[2 * x + 1] << 8));
}

void coloursToStoredRow(const QRgb* colours, uint8_t* stored, int count)
{
#ifdef __SSE2__
    if (count >= 8) {
        const __m128i blue = _mm_set1_epi32(0x1F << 10);
        const __m128i green = _mm_set1_epi32(0x1F << 5);
        const __m128i red = _mm_set1_epi32(0x1F);
        const auto pixel = [&](__m128i colour) {
            return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(colour, 7), blue),
                                             _mm_and_si128(_mm_srli_epi32(colour, 6), green)),
                                _mm_and_si128(_mm_srli_epi32(colour, 19), red));
        };
        const auto eight = [&](int x) {
            const __m128i low = pixel(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x)));
            const __m128i high = pixel(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x + 4)));
            // Fifteen bits: packing with signed saturation keeps every one as it is.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + 2 * x), _mm_packs_epi32(low, high));
        };
        for (int x = 0; x + 8 < count; x += 8)
            eight(x);
        eight(count - 8);
        return;
    }
#endif
    for (int x = 0; x < count; ++x) {
        const uint16_t pixel = Utility_convertToZK4PixelFormat(colours[x]);
        stored[2 * x] = static_cast<uint8_t>(pixel & 0xFF);
        stored[2 * x + 1] = static_cast<uint8_t>(pixel >> 8);
    }
}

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

    // One look at the rows' memory: scanLine() checks whether the picture is shared on every call.
    const uchar* rows = source.constBits();
    for (int y = 0; y < ZK4_PICTURE_SIDE; ++y)
        coloursToStoredRow(reinterpret_cast<const QRgb*>(rows + y * source.bytesPerLine()), pixelBytes + y * ROW_BYTES,
                           ZK4_PICTURE_SIDE);
}

QImage Utility_zk4PixelsToImage(const uint8_t* pixelBytes)
{
    QImage picture(ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE, QImage::Format_RGB32);
    uchar* rows = picture.bits();
    for (int y = 0; y < ZK4_PICTURE_SIDE; ++y)
        storedRowToColours(pixelBytes + y * ROW_BYTES, reinterpret_cast<QRgb*>(rows + y * picture.bytesPerLine()),
                           ZK4_PICTURE_SIDE);
    return picture;
}
