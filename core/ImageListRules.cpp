#include "ImageListRules.h"

#include "ImageConversion.h"
#include "RegularFile.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixelFormat>
#include <algorithm>
#include <iterator>

namespace {

// A larger source is decoded at no more than this on each axis: four source pixels to every target pixel keep the
// final high-quality resize sharp, and a camera photo decodes in a fraction of the time and memory.
constexpr int READ_SIDE_LIMIT = 4 * ZK4_PICTURE_SIDE;
// Qt refuses to decode more than 128 MB of pixels, less than a 6000 x 4000 photo holds at 16 bits a channel. A
// picture that ends up 70 x 70 may take up to 1 GiB while it is decoded (8000 x 8000 at 16 bits a channel), and
// no more, so a file that claims absurd dimensions is still refused before anything is allocated.
constexpr int READ_ALLOCATION_LIMIT_MB = 1024;
constexpr QRgb TRANSPARENT_FILL = qRgb(200, 200, 200);

QImage flattenOverFill(const QImage& picture)
{
    // Composited over the grey that fully transparent pixels become, anti-aliased edges and soft shadows fade into
    // the background instead of leaving a lighter or darker ring around the picture.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(TRANSPARENT_FILL);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

// Qt's readers scale a picture in the form they decode it to: a palette picture is re-dithered to its palette, and
// the PNG reader averages colours without weighting them by their alpha, so transparent pixels darken the edges
// beside them. Only an opaque picture without a palette, the usual photo, is scaled by the reader (for JPEG while it
// decodes, at a fraction of the memory); any other is decoded whole and scaled in 32 bits afterwards. A format the
// reader cannot tell before decoding counts as any other.
bool readerScalesFaithfully(QImage::Format format)
{
    const QPixelFormat pixels = QImage::toPixelFormat(format);
    return format != QImage::Format_Invalid && pixels.colorModel() != QPixelFormat::Indexed &&
           pixels.alphaUsage() == QPixelFormat::IgnoresAlpha;
}

} // namespace

bool ZK4Images_isImageUsed(const ProductLibrary& library, int k)
{
    return std::any_of(std::begin(library.products), std::end(library.products),
                       [k](const Product& product) { return product.imageIndex == k; });
}

bool ZK4Images_repairImageIndex(Product& product, int imageCount)
{
    if (product.imageIndex < imageCount)
        return true;
    product.imageIndex = 0;
    return false;
}

void ZK4Images_removeImageIndex(ProductLibrary& library, int k)
{
    for (Product& product : library.products) {
        if (product.imageIndex > k)
            --product.imageIndex;
    }
}

QImage ZK4Images_loadProductPicture(const QString& fileName, QString* errorText)
{
    // Decoded on a worker of the import: a FIFO or a device opened by name would block it, and Cancel with it.
    QFile file(fileName);
    if (const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file); !opened.ok) {
        if (errorText)
            *errorText = opened.cause;
        return {};
    }
    QImageReader reader(&file);
    // Phone photos keep their orientation in the file's metadata; the list should show them upright, as every
    // picture viewer does.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(READ_ALLOCATION_LIMIT_MB);
    const QSize sourceSize = reader.size();
    const bool large = sourceSize.width() > READ_SIDE_LIMIT || sourceSize.height() > READ_SIDE_LIMIT;
    if (large && readerScalesFaithfully(reader.imageFormat()))
        reader.setScaledSize(sourceSize.boundedTo(QSize(READ_SIDE_LIMIT, READ_SIDE_LIMIT)));

    const QImage source = reader.read();
    if (source.isNull()) {
        if (errorText)
            *errorText = reader.errorString();
        return {};
    }

    QImage picture = Utility_imageResize(source, ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE);
    Utility_removeTransparentColor(picture);
    return flattenOverFill(picture);
}
