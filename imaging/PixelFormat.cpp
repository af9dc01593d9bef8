/*
 * Packs a colour's top five bits per channel into one word and widens them again with the low
 * three bits zero: white packs to 0x7FFF and comes back as 248, 248, 248.
 */
#include "PixelFormat.h"

namespace {

constexpr int DROPPED_BITS = 3;
constexpr unsigned FIELD_MASK = 0x1F;
constexpr int RED_SHIFT = 0;
constexpr int GREEN_SHIFT = 5;
constexpr int BLUE_SHIFT = 10;

} // namespace

uint16_t Utility_convertToZK4PixelFormat(QRgb colour)
{
    const auto field = [](int channel, int shift) { return static_cast<unsigned>(channel) >> DROPPED_BITS << shift; };
    return static_cast<uint16_t>(field(qBlue(colour), BLUE_SHIFT) | field(qGreen(colour), GREEN_SHIFT) |
                                 field(qRed(colour), RED_SHIFT));
}

QRgb Utility_convertZK4PixelToColor(uint16_t pixel)
{
    const auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift & FIELD_MASK) << DROPPED_BITS); };
    return qRgb(channel(RED_SHIFT), channel(GREEN_SHIFT), channel(BLUE_SHIFT));
}
