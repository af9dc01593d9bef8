#pragma once

// The rules of the product image list that need no widget: whether a picture is in use, the renumbering of the
// products when a picture leaves the list, and turning a picture file into an entry of the list.

#include "Records.h"

#include <QImage>
#include <QString>

// True when any of the products, enabled or not, shows entry k of the product image list.
bool ZK4Images_isImageUsed(const ProductLibrary& library, int k);

// Whether product's picture index names one of the imageCount entries of the product image list. An index past
// the list (from a file written elsewhere) is repaired to 0, the blank picture, and false returned; the repair
// stays in the library and is saved with it.
bool ZK4Images_repairImageIndex(Product& product, int imageCount);

// Follows the removal of entry k: every product showing a later entry is moved down by one so that it keeps its
// picture. Products showing k or an earlier entry keep their value.
void ZK4Images_removeImageIndex(ProductLibrary& library, int k);

// Reads a picture file and makes it an entry of the product image list: stretched to 70 x 70, fully transparent
// pixels grey 200, 200, 200, partly transparent ones composited over that grey, Format_RGB32. A file that cannot
// be read as a picture (or is not a regular file) gives a null image and, when errorText is given, the reader's
// description of the failure.
QImage ZK4Images_loadProductPicture(const QString& fileName, QString* errorText);
