#pragma once

#include <QRgb>
#include <cstdint>

// The controller keeps 15 bits of colour per pixel: blue in bits 14-10, green in 9-5 and red in 4-0, each the top
// five bits of the 8-bit channel. Bit 15 carries nothing and there is no alpha.
//
// Both conversions are inline: they run once for every pixel of every picture a menu file reads or writes.

namespace zk4pixel {

inline constexpr int droppedBits = 3;
inline constexpr unsigned fieldMask = 0x1F;
inline constexpr int redShift = 0;
inline constexpr int greenShift = 5;
inline constexpr int blueShift = 10;

} // namespace zk4pixel

// Alpha is dropped, so a fully transparent colour still encodes its red, green and blue.
constexpr uint16_t Utility_convertToZK4PixelFormat(QRgb colour)
{
    using namespace zk4pixel;
    const auto field = [](int channel, int shift) { return static_cast<unsigned>(channel) >> droppedBits << shift; };
    return static_cast<uint16_t>(field(qBlue(colour), blueShift) | field(qGreen(colour), greenShift) |
                                 field(qRed(colour), redShift));
}

// Always opaque; each channel is its 5-bit field times 8, so a full field gives 248. Bit 15 is ignored.
constexpr QRgb Utility_convertZK4PixelToColor(uint16_t pixel)
{
    using namespace zk4pixel;
    const auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift & fieldMask) << droppedBits); };
    return qRgb(channel(redShift), channel(greenShift), channel(blueShift));
}
