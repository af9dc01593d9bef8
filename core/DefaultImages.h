#pragma once

// The built-in product pictures and the product image list a new library starts with.

#include <QImage>
#include <QList>

// "1.png" to "12.png", in that order, each 70 x 70 without alpha.
QList<QImage> ZK4Images_builtInImages();
// A 70 x 70 opaque white picture: entry 0 of every list built from the built-in pictures.
QImage ZK4Images_blankImage();
// The blank picture, then the twelve built-in ones: 13 entries.
QList<QImage> ZK4Images_defaultProductImages();
