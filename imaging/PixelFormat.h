#pragma once

#include <QRgb>
#include <cstdint>

// The controller keeps 15 bits of colour per pixel: blue in bits 14-10, green in 9-5 and red in 4-0, each the top
// five bits of the 8-bit channel. Bit 15 carries nothing and there is no alpha.

// Alpha is dropped, so a fully transparent colour still encodes its red, green and blue.
uint16_t Utility_convertToZK4PixelFormat(QRgb colour);

// Always opaque; each channel is its 5-bit field times 8, so a full field gives 248. Bit 15 is ignored.
QRgb Utility_convertZK4PixelToColor(uint16_t pixel);
