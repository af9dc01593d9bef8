#pragma once

#include <QImage>
#include <cstdint>

// Every picture the controller shows is this many pixels on each side.
inline constexpr int ZK4_PICTURE_SIDE = 70;
// Size of a picture's pixel array in the menu file: one little-endian controller pixel per picture pixel, row by
// row from the top, each row from the left, so pixel (x, y) is at byte 140 * y + 2 * x.
inline constexpr int ZK4_PICTURE_PIXEL_BYTES = ZK4_PICTURE_SIDE * ZK4_PICTURE_SIDE * 2;

// A new Format_ARGB32 picture of width x height, transparent where nothing is drawn, with the whole source
// stretched over it at high quality; the aspect ratio is not kept. A null source gives a fully transparent picture.
QImage Utility_imageResize(const QImage& source, uint16_t width, uint16_t height);

// Makes every pixel of the top-left 70 x 70 whose alpha is exactly 0 opaque grey 200, 200, 200; any other alpha is
// kept. Only pixels that exist are visited. A picture with alpha in a layout other than Format_ARGB32 or
// Format_ARGB32_Premultiplied is converted to Format_ARGB32; a picture without alpha is left alone.
void Utility_removeTransparentColor(QImage& picture);

// Writes ZK4_PICTURE_PIXEL_BYTES bytes. A picture that is not 70 x 70 is resized to it first.
void Utility_imageToZK4Pixels(const QImage& picture, uint8_t* pixelBytes);

// Reads ZK4_PICTURE_PIXEL_BYTES bytes into a new 70 x 70 Format_RGB32 picture.
QImage Utility_zk4PixelsToImage(const uint8_t* pixelBytes);
