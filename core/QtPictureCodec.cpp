/*
 * Converts pictures between image files and ZK4 pixels through Qt. Reading decodes, checks the
 * size and then converts; writing converts first and encodes the result as PNG into memory. Both
 * report through the returned string, where empty means success.
 */
#include "QtPictureCodec.h"

#include "ImageConversion.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace {

class QtPictureCodec final : public PictureCodec
{
public:
    QString readPicture(QIODevice& file, const QString& printedName, PicturePixels& pixels) const override
    {
        QImageReader imageReader(&file);
        const QImage image = imageReader.read();
        if (image.isNull())
            return QStringLiteral("%1: %2").arg(printedName, imageReader.errorString());
        // Nothing is scaled: a 71 x 70 image is refused. The pixels are written only past both
        // checks, so a refusal leaves them untouched.
        if (image.size() != QSize(ZK4_PICTURE_SIDE, ZK4_PICTURE_SIDE))
            return QStringLiteral("%1 is %2 x %3 pixels; a picture is 70 x 70")
                .arg(printedName)
                .arg(image.width())
                .arg(image.height());
        Utility_imageToZK4Pixels(image, reinterpret_cast<uint8_t*>(pixels.data()));
        return {};
    }

    QString writePng(const PicturePixels& pixels, QByteArray& png) const override
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter encoder(&buffer, "png");
        if (!encoder.write(Utility_zk4PixelsToImage(reinterpret_cast<const uint8_t*>(pixels.data()))))
            return encoder.errorString();
        return {};
    }
};

} // namespace

const PictureCodec& ZK4Pictures_qtCodec()
{
    static const QtPictureCodec codec;
    return codec;
}
