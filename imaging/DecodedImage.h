#pragma once

// Pictures kept as their decoded pixels: a header of width, height, QImage format and the dots per metre across
// and down, each a little-endian 32-bit number, then the rows of 32-bit pixels top to bottom. The built-in pictures and
// the window icon are compiled in this way, made from their PNG files when the program is built, so that start-up
// copies them instead of decoding PNG.

#include <QByteArray>
#include <QImage>
#include <QString>

// The pixels of a picture of 32 bits a pixel, in its own format.
QByteArray ZK4Images_encodeDecoded(const QImage& image);
// The picture a file of decoded pixels (a resource, as a rule) holds; a null picture for a file that is missing or
// not such a file.
QImage ZK4Images_readDecoded(const QString& fileName);
