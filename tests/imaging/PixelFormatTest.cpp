/*
 * Checks the conversion between QRgb colours and 16-bit pixels in both directions, and the bytes a
 * picture is stored as. The expected values hold red in bits 0 to 4, green in bits 5 to 9 and blue
 * in bits 10 to 14, each channel without its low three bits. A table of examples drives one
 * parameterised test, and separate tests cover alpha, bit 15 and the full 16-bit range.
 */
#include "PixelFormat.h"

#include "ImageConversion.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

struct PixelExample
{
    QRgb colour;
    uint16_t pixel;
    // Low byte first: pixel 0x7C00 is stored as 00 7C.
    std::array<uint8_t, 2> fileBytes;
    QRgb decoded;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside PixelExample;
// without it a failure prints the raw bytes.
void PrintTo(const PixelExample& example, std::ostream* out)
{
    *out << "colour " << std::hex << example.colour << " pixel " << example.pixel;
}

class PixelExamples : public testing::TestWithParam<PixelExample>
{
};

TEST_P(PixelExamples, EncodesStoresAndDecodes)
{
    const PixelExample& example = GetParam();
    EXPECT_EQ(Utility_convertToZK4PixelFormat(example.colour), example.pixel);
    EXPECT_EQ(Utility_convertZK4PixelToColor(example.pixel), example.decoded);

    QImage picture(ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE, QImage::Format_RGB32);
    // With one colour everywhere, the first two bytes are the same whichever pixel is stored
    // first.
    picture.fill(example.colour);
    std::array<uint8_t, ZK4_PICTURE_PIXEL_BYTES> bytes{};
    Utility_imageToZK4Pixels(picture, bytes.data());
    EXPECT_EQ(bytes[0], example.fileBytes[0]);
    EXPECT_EQ(bytes[1], example.fileBytes[1]);
}

// Worked row: 15, 23, 31 shifted right by three give 1, 2, 3, and 1 + (2 << 5) + (3 << 10) =
// 0x0C41, which decodes to 8, 16, 24. The rows with 7 and 8 sit on either side of the first step.
INSTANTIATE_TEST_SUITE_P(ControllerPixel, PixelExamples,
                         testing::Values(PixelExample{qRgb(255, 255, 255), 0x7FFF, {0xFF, 0x7F}, qRgb(248, 248, 248)},
                                         PixelExample{qRgb(200, 200, 200), 0x6739, {0x39, 0x67}, qRgb(200, 200, 200)},
                                         PixelExample{qRgb(255, 0, 0), 0x001F, {0x1F, 0x00}, qRgb(248, 0, 0)},
                                         PixelExample{qRgb(0, 255, 0), 0x03E0, {0xE0, 0x03}, qRgb(0, 248, 0)},
                                         PixelExample{qRgb(0, 0, 255), 0x7C00, {0x00, 0x7C}, qRgb(0, 0, 248)},
                                         PixelExample{qRgb(255, 128, 0), 0x021F, {0x1F, 0x02}, qRgb(248, 128, 0)},
                                         PixelExample{qRgb(7, 7, 7), 0x0000, {0x00, 0x00}, qRgb(0, 0, 0)},
                                         PixelExample{qRgb(8, 0, 0), 0x0001, {0x01, 0x00}, qRgb(8, 0, 0)},
                                         PixelExample{qRgb(0, 8, 0), 0x0020, {0x20, 0x00}, qRgb(0, 8, 0)},
                                         PixelExample{qRgb(0, 0, 8), 0x0400, {0x00, 0x04}, qRgb(0, 0, 8)},
                                         PixelExample{qRgb(15, 23, 31), 0x0C41, {0x41, 0x0C}, qRgb(8, 16, 24)}));

TEST(ControllerPixel, AlphaIsIgnoredWhenEncoding)
{
    EXPECT_EQ(Utility_convertToZK4PixelFormat(qRgba(0, 0, 0, 0)), 0x0000);
    EXPECT_EQ(Utility_convertToZK4PixelFormat(qRgba(255, 128, 0, 0)), 0x021F);
    EXPECT_EQ(Utility_convertToZK4PixelFormat(qRgba(200, 200, 200, 1)), 0x6739);
}

TEST(ControllerPixel, DecodingIgnoresBit15)
{
    EXPECT_EQ(Utility_convertZK4PixelToColor(0xFFFF), qRgb(248, 248, 248));
    EXPECT_EQ(Utility_convertZK4PixelToColor(0x7FFF), qRgb(248, 248, 248));
    EXPECT_EQ(Utility_convertZK4PixelToColor(0x8000), qRgb(0, 0, 0));
}

TEST(ControllerPixel, EveryValueRoundTripsWithBit15Clear)
{
    // The counter is wider than a pixel because a uint16_t would wrap at 0xFFFF and the loop would
    // never end.
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
        const auto pixel = static_cast<uint16_t>(value);
        const QRgb colour = Utility_convertZK4PixelToColor(pixel);
        ASSERT_EQ(qAlpha(colour), 255) << std::hex << value;
        ASSERT_EQ(Utility_convertToZK4PixelFormat(colour), pixel & 0x7FFF) << std::hex << value;
    }
}

} // namespace
