// The window icon's engine: the picture nearest above the size asked for, shrunk to fit and never enlarged, each
// file read only when it is first needed.

#include "SizedFileIconEngine.h"

#include "DecodedImage.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writePicture(const QString& name, int side, QColor colour)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(colour);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_GT(file.write(ZK4Images_encodeDecoded(picture)), 0);
}

TEST(SizedFileIconEngine, TakesTheNearestLargerPictureAndReadsItOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString pattern = dir.filePath(QStringLiteral("icon-%1.pixels"));
    writePicture(pattern.arg(16), 16, Qt::red);
    const QIcon icon(new SizedFileIconEngine(pattern, {16, 32, 64}));
    // Written after the icon was made: a file read at construction would be missing.
    writePicture(pattern.arg(32), 32, Qt::green);
    writePicture(pattern.arg(64), 64, Qt::blue);

    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
    const struct
    {
        int asked;
        int shown;
        QColor colour;
    } cases[] = {{8, 8, Qt::red},     {16, 16, Qt::red},  {24, 24, Qt::green},
                 {32, 32, Qt::green}, {48, 48, Qt::blue}, {128, 64, Qt::blue}};
    for (const auto& c : cases) {
        const QImage shown = icon.pixmap(QSize(c.asked, c.asked)).toImage();
        EXPECT_EQ(shown.size(), QSize(c.shown, c.shown)) << c.asked;
        EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), c.colour) << c.asked;
        EXPECT_EQ(icon.actualSize(QSize(c.asked, c.asked)), QSize(c.shown, c.shown)) << c.asked;
    }
}

} // namespace
