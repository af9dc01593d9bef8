#include "DefaultImages.h"

#include "DecodedImage.h"
#include "Records.h"

QList<QImage> ZK4Images_builtInImages()
{
    // Decoded once: New and a failed Open rebuild the list from them again, and QImage shares the pixels.
    static const QList<QImage> images = [] {
        QList<QImage> decoded;
        decoded.reserve(12);
        for (int i = 1; i <= 12; ++i)
            decoded.append(ZK4Images_readDecoded(QStringLiteral(":/images/%1.pixels").arg(i))
                               .convertToFormat(QImage::Format_RGB32));
        return decoded;
    }();
    return images;
}

QImage ZK4Images_blankImage()
{
    QImage blank(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

QList<QImage> ZK4Images_defaultProductImages()
{
    QList<QImage> images{ZK4Images_blankImage()};
    images.append(ZK4Images_builtInImages());
    return images;
}
