// Pictures kept as decoded pixels: what is written reads back as the same picture, and a file that is not one
// reads as no picture rather than as a picture of whatever its bytes hold.
#include "DecodedImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The two resolutions differ, so a reader that swaps them is noticed. Whatever setPixel loses in a
// format is lost before the picture is written, so it cannot upset the comparison.
QImage gradient(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 11, (x + y) * 3, (x * y) % 256));
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(3937);
    return image;
}

QString written(const QTemporaryDir& dir, const QByteArray& bytes)
{
    // Every call reuses the one name, so Truncate is needed to keep the tail of a longer earlier
    // file out. The file is closed on return, which flushes it before anyone reads it.
    const QString name = dir.filePath(QStringLiteral("picture.pixels"));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return name;
}

TEST(DecodedImage, ReadsBackWhatWasWrittenInItsOwnFormat)
{
    QTemporaryDir dir;
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        // An odd width: rows are not padded.
        const QImage picture = gradient(7, 5, format);
        const QImage read = ZK4Images_readDecoded(written(dir, ZK4Images_encodeDecoded(picture)));
        EXPECT_EQ(read.format(), format);
        EXPECT_EQ(read, picture) << format;
        // Comparing two QImages leaves their resolution out, hence the separate checks.
        EXPECT_EQ(read.dotsPerMeterX(), 2835);
        EXPECT_EQ(read.dotsPerMeterY(), 3937);
    }
}

TEST(DecodedImage, WhatIsNoSuchFileIsNoPicture)
{
    QTemporaryDir dir;
    // Four pixels of 4 bytes make a row of 16 bytes, and three rows make 48; the cases below cut
    // and patch this one valid file.
    const QByteArray good = ZK4Images_encodeDecoded(gradient(4, 3, QImage::Format_RGB32));
    QByteArray otherFormat = good;
    // Overwrites the format field, 8 bytes in, and leaves the rest valid.
    qToLittleEndian<quint32>(quint32(QImage::Format_Indexed8), otherFormat.data() + 8);
    QByteArray wider = good;
    // The width comes first in the header. Five pixels by three rows would need 60 bytes, but 48
    // follow.
    qToLittleEndian<quint32>(5, wider.data());
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"a header cut short", good.left(10)},
        {"a row missing", good.chopped(16)},
        {"a byte too many", good + '\0'},
        {"a format of other than 32 bits a pixel", otherFormat},
        {"a width the pixels do not fill", wider},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ZK4Images_readDecoded(written(dir, c.bytes)).isNull()) << c.what;
    EXPECT_TRUE(ZK4Images_readDecoded(dir.filePath(QStringLiteral("missing.pixels"))).isNull());
    // The writer refuses such a format as well, giving no bytes at all.
    EXPECT_TRUE(ZK4Images_encodeDecoded(QImage(4, 3, QImage::Format_Indexed8)).isEmpty());
}

} // namespace
