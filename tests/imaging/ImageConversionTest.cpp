/*
 * Checks the conversions between QImage and a square of 70 by 70 little-endian 16-bit pixels,
 * together with the resize and the transparency fill. The pictures are synthetic, and each result
 * is compared pixel by pixel, mostly through firstMismatch or storedPixel. Encoding is held
 * against the single-pixel conversion from PixelFormat.h and against a few literal values;
 * decoding is held against the same header, and the two are then chained as a round trip.
 * Parameterised suites repeat a check over source sizes, pixel layouts or alpha values.
 */
#include "ImageConversion.h"

#include "PixelFormat.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The literals 69, 138 and 140 below are the last index, the largest x + y and the bytes in a row
// for a side of 70; they have to change along with it.
constexpr int SIDE = ZK4_PICTURE_SIDE;
constexpr QRgb FILL_GREY = qRgb(200, 200, 200);

using PixelBytes = std::array<uint8_t, ZK4_PICTURE_PIXEL_BYTES>;

// Names the first pixel for which `expected(x, y)` differs from the picture, or gives an empty string, so a failing
// check reports one pixel rather than thousands.
template <typename Expected> std::string firstMismatch(const QImage& picture, Expected expected)
{
    // The bounds come from the picture, so an empty one matches anything; tests where the size
    // could be wrong assert it first. QImage::pixel gives unpremultiplied ARGB in every layout, so
    // the expected values need no knowledge of the format.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = expected(x, y);
            if (picture.pixel(x, y) != want) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << picture.pixel(x, y) << ", expected "
                    << want;
                return out.str();
            }
        }
    }
    return {};
}

// Works out the place independently of the code under test: pixel (3, 2) starts at 140 * 2 + 2 * 3
// = 286, low byte first, so the bytes 1F 02 read as 0x021F.
uint16_t storedPixel(const PixelBytes& bytes, int x, int y)
{
    const int offset = 140 * y + 2 * x;
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

enum class Alpha
{
    Opaque,
    Varying
};

// Every pixel differs from its neighbours in every channel, so a swapped axis or a wrong row stride shows up.
QImage gradientPicture(Alpha alpha, QImage::Format format = QImage::Format_ARGB32)
{
    // Drawn in ARGB32 and converted at the end, so each format starts from the same colours. Red
    // and green stay below 256 without wrapping, at most 208 and 209; blue wraps. Varying alpha
    // runs from 0 at (0, 0) to 138 * 255 / 138 = 255 at (69, 69).
    QImage picture(SIDE, SIDE, QImage::Format_ARGB32);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            picture.setPixel(x, y,
                             qRgba(x * 3 + 1, y * 3 + 2, (x * 7 + y * 5) & 0xFF,
                                   alpha == Alpha::Opaque ? 255 : (x + y) * 255 / 138));
    return picture.convertToFormat(format);
}

QImage filledPicture(int width, int height, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage picture(width, height, format);
    // Filling with a QColor converts to the picture's format; the overload that takes a number
    // would store it as a raw pixel value.
    picture.fill(QColor::fromRgba(colour));
    return picture;
}

constexpr QRgb TOP_LEFT = qRgb(255, 0, 0);
constexpr QRgb TOP_RIGHT = qRgb(0, 255, 0);
constexpr QRgb BOTTOM_LEFT = qRgb(0, 0, 255);
constexpr QRgb BOTTOM_RIGHT = qRgb(255, 255, 0);

// One colour to a quarter, so a flip, a swapped axis or a crop moves a colour to the wrong corner.
// With an odd side the right or lower part takes the extra pixel: a width of 35 splits into 17 and
// 18.
QImage quadrantPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int left = width / 2;
    const int top = height / 2;
    painter.fillRect(0, 0, left, top, QColor::fromRgb(TOP_LEFT));
    painter.fillRect(left, 0, width - left, top, QColor::fromRgb(TOP_RIGHT));
    painter.fillRect(0, top, left, height - top, QColor::fromRgb(BOTTOM_LEFT));
    painter.fillRect(left, top, width - left, height - top, QColor::fromRgb(BOTTOM_RIGHT));
    return picture;
}

class ResizeStretches : public testing::TestWithParam<QSize>
{
};

TEST_P(ResizeStretches, WholeSourceFillsWholeTarget)
{
    const QImage resized = Utility_imageResize(quadrantPicture(GetParam().width(), GetParam().height()), SIDE, SIDE);

    ASSERT_EQ(resized.size(), QSize(SIDE, SIDE));
    EXPECT_EQ(resized.format(), QImage::Format_ARGB32);
    // The corners show that nothing is padded or cut off, and the inner points that each quarter
    // is stretched to its share. Points near the middle lines are avoided, since smoothing may
    // blend colours there.
    for (const auto& [x, y, colour] : {std::tuple{0, 0, TOP_LEFT},
                                       {69, 0, TOP_RIGHT},
                                       {0, 69, BOTTOM_LEFT},
                                       {69, 69, BOTTOM_RIGHT},
                                       {10, 10, TOP_LEFT},
                                       {60, 10, TOP_RIGHT},
                                       {10, 60, BOTTOM_LEFT},
                                       {60, 60, BOTTOM_RIGHT},
                                       {30, 30, TOP_LEFT},
                                       {40, 40, BOTTOM_RIGHT}})
        EXPECT_EQ(resized.pixel(x, y), colour) << "at (" << x << ", " << y << ")";
    // The expected value is the pixel itself with its alpha forced to 255, so nothing but the
    // alpha can differ.
    EXPECT_EQ(firstMismatch(resized, [&](int x, int y) { return resized.pixel(x, y) | 0xFF000000; }), "")
        << "an opaque source leaves no transparent pixel";
}

// Enlarging, reducing, keeping the size, and enlarging one axis while reducing the other.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeStretches,
                         testing::Values(QSize(20, 10), QSize(140, 35), QSize(70, 70), QSize(700, 350),
                                         QSize(35, 140)));

TEST(ImageResize, ReductionAveragesFineDetail)
{
    // About 14 source pixels fall on each target pixel along an axis, so averaging gives close to
    // 127.5 everywhere. Picking single source pixels would give 0 or 255, far outside the
    // tolerance of 4.
    QImage checkerboard(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < checkerboard.height(); ++y)
        for (int x = 0; x < checkerboard.width(); ++x)
            checkerboard.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    const QImage resized = Utility_imageResize(checkerboard, SIDE, SIDE);

    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            ASSERT_LE(std::abs(qGray(resized.pixel(x, y)) - 128), 4) << "at (" << x << ", " << y << ")";
}

// A palette picture of fine detail: one-pixel checks of two entries, opaque black and white above, half-transparent
// red and fully transparent below. Every average of it lies between the entries, so a resize that maps its result
// back onto the palette shows at once.
QImage checkedPalettePicture(QSize size)
{
    QImage picture(size, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(200, 30, 30, 128), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = picture.scanLine(y);
        // The upper half uses entries 0 and 1, the lower half 2 and 3: in a picture 200 high,
        // pixel (1, 150) gets 2 + 151 % 2 = 3, the fully transparent entry.
        for (int x = 0; x < size.width(); ++x)
            line[x] = static_cast<uchar>((y < size.height() / 2 ? 0 : 2) + (x + y) % 2);
    }
    return picture;
}

// The largest difference in any channel, alpha included, between two pictures of the same size.
int largestDifference(const QImage& first, const QImage& second)
{
    // Walks the size of the first picture, so the second must not be smaller.
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    return largest;
}

TEST(ImageResize, PalettePictureComesOutLikeItsTrueColourTwin)
{
    // Two reductions, one without change of shape and one with, then the target size itself and an
    // enlargement: a shortcut for any of these has to treat palettes alike. The difference of 1
    // allows for rounding.
    for (const QSize size : {QSize(200, 200), QSize(1000, 500), QSize(70, 70), QSize(30, 20)}) {
        const QImage palette = checkedPalettePicture(size);
        const QImage trueColour = palette.convertToFormat(QImage::Format_ARGB32);

        const QImage fromPalette = Utility_imageResize(palette, SIDE, SIDE);
        const QImage fromTrueColour = Utility_imageResize(trueColour, SIDE, SIDE);

        EXPECT_LE(largestDifference(fromPalette, fromTrueColour), 1) << size.width() << " x " << size.height();
    }
}

TEST(ImageResize, KeepsTransparencyOfTheSource)
{
    QImage source = filledPicture(20, 10, qRgba(0, 0, 0, 0));
    // The painter is a temporary, so painting has ended by the end of this statement, before the
    // source is read.
    QPainter(&source).fillRect(10, 0, 10, 10, QColor(0, 0, 255));

    const QImage resized = Utility_imageResize(source, SIDE, SIDE);

    // The blue half starts at source column 10 of 20, which is target column 35; columns 10 and 60
    // lie well inside their halves.
    EXPECT_EQ(resized.pixel(10, 35), qRgba(0, 0, 0, 0));
    EXPECT_EQ(resized.pixel(60, 35), qRgb(0, 0, 255));
}

TEST(ImageResize, NullSourceGivesTransparentPictureOfTheSizeAsked)
{
    // A picture with a width of 0 is null too, even though it was given a height and a format.
    for (const QImage& source : {QImage(), QImage(0, 5, QImage::Format_RGB32)}) {
        const QImage resized = Utility_imageResize(source, 30, 20);
        ASSERT_EQ(resized.size(), QSize(30, 20));
        EXPECT_EQ(firstMismatch(resized, [](int, int) { return qRgba(0, 0, 0, 0); }), "");
    }
    // Asking for an empty target gives a null picture, even from a good source.
    EXPECT_TRUE(Utility_imageResize(quadrantPicture(20, 10), 0, 70).isNull());
}

// A uniform picture of the first colour must become a uniform picture of the second.
struct FillCase
{
    QRgb before;
    QRgb after;
};

class FillTransparent : public testing::TestWithParam<FillCase>
{
};

TEST_P(FillTransparent, ReplacesOnlyAlphaZero)
{
    QImage picture = filledPicture(SIDE, SIDE, GetParam().before);
    Utility_removeTransparentColor(picture);
    const QRgb after = GetParam().after;
    EXPECT_EQ(firstMismatch(picture, [after](int, int) { return after; }), "");
}

// Alpha 0 is filled whatever colour lies under it, here black and red. Alpha 1 is the nearest
// value that must stay, and opaque black must not be taken for transparent black.
INSTANTIATE_TEST_SUITE_P(Alpha, FillTransparent,
                         testing::Values(FillCase{qRgba(0, 0, 0, 0), FILL_GREY},
                                         FillCase{qRgba(255, 0, 0, 0), FILL_GREY},
                                         FillCase{qRgba(10, 20, 30, 1), qRgba(10, 20, 30, 1)},
                                         FillCase{qRgba(200, 100, 50, 128), qRgba(200, 100, 50, 128)},
                                         FillCase{qRgb(0, 0, 0), qRgb(0, 0, 0)}));

class FillTransparentLayouts : public testing::TestWithParam<QImage::Format>
{
};

TEST_P(FillTransparentLayouts, ReadsAndWritesPixelsCorrectly)
{
    QImage picture = filledPicture(SIDE, SIDE, qRgba(0, 0, 0, 0));
    // Painted before the conversion, because QPainter cannot draw on an Indexed8 picture. The
    // single blue column reveals a wrong pixel width or channel order, which a uniform picture
    // would hide.
    QPainter(&picture).fillRect(3, 0, 1, SIDE, QColor(0, 0, 255));
    picture.convertTo(GetParam());

    Utility_removeTransparentColor(picture);

    EXPECT_EQ(firstMismatch(picture, [](int x, int) { return x == 3 ? qRgb(0, 0, 255) : FILL_GREY; }), "");
}

// These differ in what a pixel holds: premultiplied colour, another byte order, 64 bits instead of
// 32, or a palette index in place of a colour.
INSTANTIATE_TEST_SUITE_P(Formats, FillTransparentLayouts,
                         testing::Values(QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_RGBA8888, QImage::Format_RGBA64, QImage::Format_Indexed8));

TEST(RemoveTransparentColor, VisitsOnlyTheTopLeftSquareThatExists)
{
    // Smaller than the square both ways, narrower but taller, and larger both ways. At 5 by 90,
    // rows 0 to 69 turn grey and rows 70 to 89 stay transparent; running past the width or height
    // would touch pixels that do not exist.
    for (const QSize size : {QSize(10, 5), QSize(5, 90), QSize(100, 90)}) {
        QImage picture = filledPicture(size.width(), size.height(), qRgba(0, 0, 0, 0));
        Utility_removeTransparentColor(picture);
        ASSERT_EQ(picture.size(), size);
        EXPECT_EQ(
            firstMismatch(picture, [](int x, int y) { return x < SIDE && y < SIDE ? FILL_GREY : qRgba(0, 0, 0, 0); }),
            "")
            << size.width() << " x " << size.height();
    }
}

class PixelArrayLayouts : public testing::TestWithParam<QImage::Format>
{
};

TEST_P(PixelArrayLayouts, StoresEveryPixelAtItsPlaceLittleEndian)
{
    const QImage picture = gradientPicture(Alpha::Opaque, GetParam());
    PixelBytes bytes{};

    Utility_imageToZK4Pixels(picture, bytes.data());

    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            ASSERT_EQ(storedPixel(bytes, x, y), Utility_convertToZK4PixelFormat(picture.pixel(x, y)))
                << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelArrayLayouts,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                         QImage::Format_RGBA8888, QImage::Format_RGB16, QImage::Format_Indexed8));

TEST(PixelArray, PremultipliedPictureEncodesItsColourNotTheDarkenedValue)
{
    // Each channel sits mid-way in its 5-bit field, so rounding in the premultiplied layout cannot move it.
    const QImage picture =
        filledPicture(SIDE, SIDE, qRgba(204, 100, 52, 128)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PixelBytes bytes{};

    Utility_imageToZK4Pixels(picture, bytes.data());

    EXPECT_EQ(storedPixel(bytes, 0, 0), Utility_convertToZK4PixelFormat(qRgb(204, 100, 52)));
    EXPECT_EQ(storedPixel(bytes, 69, 69), Utility_convertToZK4PixelFormat(qRgb(204, 100, 52)));
}

TEST(PixelArray, WritesExactlyTheArray)
{
    // Two guard bytes follow the array. Black is stored as 0x0000, so the last byte of the array
    // must change from 0xAA to 0, while both guards keep their value.
    std::vector<uint8_t> buffer(ZK4_PICTURE_PIXEL_BYTES + 2, 0xAA);
    Utility_imageToZK4Pixels(filledPicture(SIDE, SIDE, qRgb(0, 0, 0)), buffer.data());
    EXPECT_EQ(buffer[ZK4_PICTURE_PIXEL_BYTES - 1], 0x00);
    EXPECT_EQ(buffer[ZK4_PICTURE_PIXEL_BYTES], 0xAA);
    EXPECT_EQ(buffer[ZK4_PICTURE_PIXEL_BYTES + 1], 0xAA);
}

TEST(PixelArray, WrongSizedPictureIsStretchedFirst)
{
    struct Case
    {
        QImage picture;
        uint16_t everyPixel;
    };
    // Red takes the low five bits, green the next five and blue the five above. Orange gives 31 +
    // (16 << 5) = 0x021F, and grey 200 gives 25 in each field, 0x6739. A null picture is stretched
    // to a transparent one, which is stored as zeros.
    for (const Case& entry :
         {Case{filledPicture(20, 10, qRgb(255, 128, 0)), 0x021F},
          Case{filledPicture(140, 35, qRgb(200, 200, 200), QImage::Format_RGB32), 0x6739}, Case{QImage(), 0x0000}}) {
        PixelBytes bytes;
        // Filled with a value that none of the cases expects, so a pixel left unwritten is
        // noticed.
        bytes.fill(0xAA);
        Utility_imageToZK4Pixels(entry.picture, bytes.data());
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x)
                ASSERT_EQ(storedPixel(bytes, x, y), entry.everyPixel)
                    << entry.picture.width() << " x " << entry.picture.height() << " at (" << x << ", " << y << ")";
    }
}

TEST(PixelArray, DecodesEveryPixelFromItsPlace)
{
    PixelBytes bytes{};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Bit 15 is set on every other pixel: it must not leak into the colour.
            const auto pixel = static_cast<uint16_t>((y * SIDE + x) * 7 | (x % 2) << 15);
            bytes[140 * y + 2 * x] = static_cast<uint8_t>(pixel & 0xFF);
            bytes[140 * y + 2 * x + 1] = static_cast<uint8_t>(pixel >> 8);
        }
    }

    const QImage picture = Utility_zk4PixelsToImage(bytes.data());

    ASSERT_EQ(picture.size(), QSize(SIDE, SIDE));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(
        firstMismatch(picture, [&](int x, int y) { return Utility_convertZK4PixelToColor(storedPixel(bytes, x, y)); }),
        "");
}

// Every stored value, at places of a row that eight pixels go through at a time and at the row's last six, which go
// one by one: decoded and encoded again it is itself without bit 15, and either way it converts as a single pixel.
TEST(PixelArray, EveryStoredValueConvertsAsASinglePixelDoesAtAnyPlaceOfARow)
{
    // A picture holds 4900 values, so 14 pictures cover all 65536. The last one starts at 63700
    // and has room to spare.
    constexpr int values = 1 << 16;
    for (int first = 0; first < values; first += SIDE * SIDE) {
        PixelBytes bytes{};
        for (int at = 0; at < SIDE * SIDE; ++at) {
            // The remainder wraps the spare places of the last picture round to 0 and upwards, so
            // every pixel still has a defined value.
            const auto value = static_cast<uint16_t>((first + at) % values);
            bytes[2 * at] = static_cast<uint8_t>(value & 0xFF);
            bytes[2 * at + 1] = static_cast<uint8_t>(value >> 8);
        }
        const QImage decoded = Utility_zk4PixelsToImage(bytes.data());
        ASSERT_EQ(firstMismatch(decoded,
                                [&](int x, int y) { return Utility_convertZK4PixelToColor(storedPixel(bytes, x, y)); }),
                  "")
            << "from " << first;
        // Encodes the decoded picture instead of a fresh one, so a value that changes on the way
        // there and back is caught even if both directions look plausible alone.
        PixelBytes encoded{};
        Utility_imageToZK4Pixels(decoded, encoded.data());
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x)
                ASSERT_EQ(storedPixel(encoded, x, y), storedPixel(bytes, x, y) & 0x7FFF)
                    << "(" << x << ", " << y << ")";
    }
}

TEST(PixelArray, RoundTripClearsLowBitsAndMakesOpaque)
{
    // The source is unpremultiplied, so pixels of low alpha still carry their full colour and the
    // encoder has to keep it, without blending or darkening.
    const QImage original = gradientPicture(Alpha::Varying);
    PixelBytes bytes{};

    Utility_imageToZK4Pixels(original, bytes.data());
    const QImage decoded = Utility_zk4PixelsToImage(bytes.data());

    // Each channel keeps its upper five bits, and the lower three come back as zero. Pixel (10,
    // 20) goes from red 31, green 62, blue 170 and alpha 55 to 24, 56, 168 and 255.
    EXPECT_EQ(firstMismatch(decoded, [&](int x, int y) { return (original.pixel(x, y) & 0xF8F8F8) | 0xFF000000; }), "");
}

} // namespace
