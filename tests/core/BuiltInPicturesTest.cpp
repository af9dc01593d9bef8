// The built-in pictures and the window icon are compiled in as pixels decoded from their PNG files when the
// program is built: each must be its file's picture exactly, or the default menu and Save would write other bytes.
#include "DecodedImage.h"
#include "DefaultImages.h"

#include <gtest/gtest.h>

namespace {

TEST(BuiltInPictures, AreTheirPngFilesPixelForPixel)
{
    const QList<QImage> pictures = ZK4Images_builtInImages();
    ASSERT_EQ(pictures.size(), 12);
    for (int i = 0; i < 12; ++i) {
        const QImage file =
            QImage(QStringLiteral(ZK4_RESOURCES_DIR "/%1.png").arg(i + 1)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(file.isNull()) << i + 1;
        EXPECT_EQ(pictures[i], file) << i + 1;
        EXPECT_EQ(pictures[i].dotsPerMeterX(), file.dotsPerMeterX()) << i + 1;
    }
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = ZK4Images_readDecoded(QStringLiteral(":/icons/icon-%1.pixels").arg(side));
        const QImage file(QStringLiteral(ZK4_RESOURCES_DIR "/icon-%1.png").arg(side));
        ASSERT_FALSE(file.isNull()) << side;
        EXPECT_EQ(icon.format(), file.format()) << side;
        EXPECT_EQ(icon, file) << side;
    }
}

} // namespace
