/*
 * Checks the image list rules on in-memory product libraries and the picture loader on files
 * written to a temporary folder. The index tests build a library from an array of image indices,
 * call one rule, and compare the answer or the indices read back. The loader tests draw or write a
 * source file, load it as a 70 x 70 opaque entry, and compare pixels with a colour worked out
 * beforehand or with a second load. Most tests walk a table of cases, whose text or file name is
 * printed when a check fails.
 */
#include "ImageListRules.h"

#include "Records.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// Expected wherever a picture is fully transparent. The blended colours expected further down are
// worked out from its 200 per channel, so they change with it.
constexpr QRgb FILL_GREY = qRgb(200, 200, 200);

using Indices = std::array<int, ZK4_PRODUCT_COUNT>;

// A library in which slot i shows entry indices[i]; everything else is left zero.
ProductLibrary libraryShowing(const Indices& indices)
{
    ProductLibrary library{};
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        library.products[slot].imageIndex = static_cast<uint8_t>(indices[slot]);
    return library;
}

// Every slot shows entry 0 except the ones given.
Indices indicesWith(std::initializer_list<std::pair<int, int>> slotAndIndex)
{
    Indices indices{};
    // Slots are not range-checked, so they must lie below ZK4_PRODUCT_COUNT. A slot given twice
    // keeps its last index.
    for (const auto& [slot, index] : slotAndIndex)
        indices[slot] = index;
    return indices;
}

// Reads back what libraryShowing wrote, so that one array comparison covers all slots, including
// those a rule must leave alone.
Indices indicesOf(const ProductLibrary& library)
{
    Indices indices{};
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        indices[slot] = library.products[slot].imageIndex;
    return indices;
}

TEST(ImageListRulesTest, APictureIsUsedWhenAnyProductShowsIt)
{
    struct Case
    {
        const char* what;
        Indices indices;
        bool disableUser; // the only product showing the picture is disabled and unnamed
        int k;
        bool used;
    };
    // The slots a case does not name show entry 0, so entry 0 is in use in the first case although
    // slot 0 itself shows entry 1. Slot 39 is the last one, which catches a search that stops one
    // short.
    const Case cases[] = {
        {"entry 0 of the empty slots", indicesWith({{0, 1}}), false, 0, true},
        {"an entry one product shows", indicesWith({{0, 1}, {1, 4}, {2, 12}}), false, 4, true},
        {"an entry between the used ones", indicesWith({{0, 1}, {1, 4}, {2, 12}}), false, 3, false},
        {"the last slot counts", indicesWith({{39, 7}}), false, 7, true},
        {"a disabled, unnamed product counts", indicesWith({{39, 7}}), true, 7, true},
        {"an entry beyond every product", indicesWith({{5, 38}}), false, 39, false},
    };
    for (const Case& c : cases) {
        ProductLibrary library = libraryShowing(c.indices);
        // The library starts zeroed, which means disabled products without names. Enabling them
        // here leaves the disabled case as the one that proves the search ignores that flag.
        for (Product& product : library.products)
            product.enabled = c.disableUser ? 0 : 1;
        EXPECT_EQ(ZK4Images_isImageUsed(library, c.k), c.used) << c.what;
    }
}

TEST(ImageListRulesTest, RemovingAnEntryMovesEveryLaterOneDownByOne)
{
    Indices eachSlotItsOwn{};
    Indices eachSlotAfterRemovingTwenty{};
    // With entry 20 removed, slot 21 goes from 21 to 20 and slot 39 from 39 to 38. Slot 20 pointed
    // at the removed entry itself and keeps the number 20, so the shift applies to greater indices
    // and not to equal ones.
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        eachSlotItsOwn[slot] = slot;
        eachSlotAfterRemovingTwenty[slot] = slot > 20 ? slot - 1 : slot;
    }
    struct Case
    {
        const char* what;
        Indices before;
        int k;
        Indices after;
    };
    // In the first case index 1 lies below the removed entry 3 and stays, while 4 becomes 3 and 12
    // becomes 11. In the second, 38 is below 39, so nothing may change.
    const Case cases[] = {
        {"entry 3 of 13 while 1, 4 and 12 are used", indicesWith({{0, 1}, {1, 4}, {2, 12}}), 3,
         indicesWith({{0, 1}, {1, 3}, {2, 11}})},
        {"the last entry: nothing comes after it", indicesWith({{0, 1}, {9, 38}}), 39, indicesWith({{0, 1}, {9, 38}})},
        {"every slot its own entry", eachSlotItsOwn, 20, eachSlotAfterRemovingTwenty},
    };
    for (const Case& c : cases) {
        ProductLibrary library = libraryShowing(c.before);
        ZK4Images_removeImageIndex(library, c.k);
        EXPECT_EQ(indicesOf(library), c.after) << c.what;
    }
}

// A picture of two colours: the first on the left (or top) half, the second on the right (or bottom) half.
QImage twoColours(QSize size, Qt::Orientation split, QColor first, QColor second)
{
    QImage picture(size, QImage::Format_ARGB32);
    // The second colour goes everywhere first and the first colour is painted over its half. With
    // an odd size the division rounds down and the spare row or column stays in the second colour.
    picture.fill(second);
    QPainter painter(&picture);
    const QSize firstPart =
        split == Qt::Horizontal ? QSize(size.width() / 2, size.height()) : QSize(size.width(), size.height() / 2);
    painter.fillRect(QRect(QPoint(0, 0), firstPart), first);
    return picture;
}

// Compares red, green and blue separately, each with the full tolerance. Alpha is left out, so a
// test that cares about opacity has to check the format as well.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

class ProductPictureLoadTest : public ::testing::Test
{
protected:
    // Without a folder the files could not be written, and a fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Qt picks the file format from the suffix of the name, since no format is passed. The check
    // is an EXPECT because gtest's fatal ASSERT works only in functions that return void.
    QString save(const QString& name, const QImage& picture, int quality = -1)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, nullptr, quality)) << name.toStdString();
        return path;
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        // The file object is destroyed on return, which flushes and closes the file before the
        // caller hands the path to the loader.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The shape every loaded entry must have: 70 x 70 pixels without an alpha channel. A failed
    // ASSERT leaves this helper only, and the calling test carries on.
    static void expectListEntry(const QImage& entry)
    {
        ASSERT_FALSE(entry.isNull());
        EXPECT_EQ(entry.size(), QSize(70, 70));
        EXPECT_EQ(entry.format(), QImage::Format_RGB32);
    }

    // Gtest builds a fresh fixture for each test, so file names may repeat between tests. The
    // folder and its files are deleted along with the fixture.
    QTemporaryDir folder;
};

TEST_F(ProductPictureLoadTest, StretchesEveryShapeAndSizeOverTheWholeSquare)
{
    struct Case
    {
        const char* fileName;
        QSize size;
        Qt::Orientation split;
        QRgb first, second;
        int tolerance;
    };
    // The sizes cover an exact fit, enlarging, shrinking and very uneven sides. Since the aspect
    // ratio is not kept, the colour boundary lands at 35 each time: row 5 of the 10 in small.png
    // becomes row 35 of 70. JPEG is lossy and gets a tolerance of 24, while the others must match
    // exactly.
    const Case cases[] = {
        {"square.bmp", {70, 70}, Qt::Horizontal, qRgb(255, 0, 0), qRgb(0, 0, 255), 0},
        {"wide.png", {140, 35}, Qt::Horizontal, qRgb(0, 0, 255), qRgb(255, 255, 0), 0},
        {"small.png", {20, 10}, Qt::Vertical, qRgb(0, 128, 0), qRgb(255, 255, 255), 0},
        {"camera.jpg", {4000, 3000}, Qt::Horizontal, qRgb(255, 0, 0), qRgb(0, 0, 255), 24},
        {"banner.png", {3000, 40}, Qt::Vertical, qRgb(255, 0, 0), qRgb(0, 255, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = save(QString::fromLatin1(c.fileName), twoColours(c.size, c.split, c.first, c.second), 95);
        QString error;
        const QImage entry = ZK4Images_loadProductPicture(path, &error);
        expectListEntry(entry);
        EXPECT_TRUE(error.isEmpty());
        // Eight pixels in from each corner: clear of the resampled edges and of the colour boundary.
        const bool leftRight = c.split == Qt::Horizontal;
        // Pixels run from 0 to 69, so 61 is as far from the right or bottom edge as 8 is from the
        // left or top. If the loader kept the aspect ratio and padded the rest, corners of the
        // wide pictures would show the padding.
        for (const QPoint corner : {QPoint(8, 8), QPoint(61, 8), QPoint(8, 61), QPoint(61, 61)}) {
            const bool inFirst = leftRight ? corner.x() < 35 : corner.y() < 35;
            const QRgb expected = inFirst ? c.first : c.second;
            EXPECT_TRUE(near(entry.pixel(corner), expected, c.tolerance))
                << "at (" << corner.x() << ", " << corner.y() << "): " << std::hex << entry.pixel(corner)
                << ", expected " << expected;
        }
    }
}

TEST_F(ProductPictureLoadTest, FullyTransparentPixelsBecomeGreyAndPartlyTransparentOnesBlendIntoIt)
{
    QImage picture(70, 70, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Source mode stores the colour together with its alpha instead of blending it into what is
    // there, so the band below really holds alpha 128.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(20, 20, 30, 30, QColor(255, 0, 0));
    // Alpha 128 is about half: red and green become 200 x 127 / 255, about 100, and blue becomes
    // 128 + 100 = 228.
    painter.fillRect(0, 60, 70, 10, QColor(0, 0, 255, 128));
    // Painting has to be finished before the picture is saved.
    painter.end();

    const QImage entry = ZK4Images_loadProductPicture(save(QStringLiteral("logo.png"), picture), nullptr);
    expectListEntry(entry);
    EXPECT_EQ(entry.pixel(2, 2), FILL_GREY);
    EXPECT_EQ(entry.pixel(67, 30), FILL_GREY);
    EXPECT_EQ(entry.pixel(35, 35), qRgb(255, 0, 0));
    // Half of the blue over half of the grey.
    EXPECT_TRUE(near(entry.pixel(35, 65), qRgb(100, 100, 228), 2)) << std::hex << entry.pixel(35, 65);
}

TEST_F(ProductPictureLoadTest, TransparentDetailOfALargePictureDoesNotDarkenWhatItBlendsWith)
{
    // One-pixel checks of half-transparent blue and full transparency: a quarter of blue over the grey everywhere,
    // unless the transparent pixels' black is averaged in with the blue.
    QImage picture(1000, 1000, QImage::Format_ARGB32);
    // Averaging alpha 128 with 0 gives 64, a quarter of 255. Over the grey that makes 200 x 191 /
    // 255 = 150 for red and green, and 64 + 150 = 214 for blue. Averaging colours without
    // weighting them by alpha would halve the blue first and end near 182.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgba(0, 0, 255, 128) : qRgba(0, 0, 0, 0));

    const QImage entry = ZK4Images_loadProductPicture(save(QStringLiteral("veil.png"), picture), nullptr);
    expectListEntry(entry);
    for (const QPoint at : {QPoint(8, 8), QPoint(35, 35), QPoint(61, 61)})
        EXPECT_TRUE(near(entry.pixel(at), qRgb(150, 150, 214), 2)) << std::hex << entry.pixel(at);
}

TEST_F(ProductPictureLoadTest, ReadsGifWithItsTransparentColour)
{
    // One pixel, colour 0 of a two-colour table, marked transparent.
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                               "00ffffff000000"
                                               "21f90401000000002c000000000100010000020244"
                                               "01003b");
    // The single pixel is stretched over the whole square, so the centre stands for all of it.
    const QImage entry = ZK4Images_loadProductPicture(write(QStringLiteral("pixel.gif"), gif), nullptr);
    expectListEntry(entry);
    EXPECT_EQ(entry.pixel(35, 35), FILL_GREY);
}

TEST_F(ProductPictureLoadTest, PaletteFileGivesTheSameEntryAsItsTrueColourTwin)
{
    // One-pixel checks of opaque black and white above, of half-transparent red and transparency below: every pixel
    // of the entry is an average that no palette entry holds.
    const auto palettePicture = [](QSize size) {
        QImage picture(size, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(200, 30, 30, 128), qRgba(0, 0, 0, 0)});
        // On an indexed image setPixel takes a table index. Rows in the upper half alternate
        // between 0 and 1, those in the lower half between 2 and 3.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, (y < size.height() / 2 ? 0 : 2) + (x + y) % 2);
        return picture;
    };
    struct Case
    {
        const char* suffix;
        QSize size; // 1000 x 1000 is beyond the size that is decoded whole
    };
    for (const Case& c :
         {Case{"png", {200, 200}}, Case{"png", {1000, 1000}}, Case{"bmp", {200, 200}}, Case{"bmp", {1000, 1000}}}) {
        const QString what = QStringLiteral("%1 x %2 %3").arg(c.size.width()).arg(c.size.height()).arg(c.suffix);
        SCOPED_TRACE(what.toStdString());
        const QImage palette = palettePicture(c.size);
        const QString palettePath = save(QStringLiteral("palette.") + c.suffix, palette);
        const QString twinPath =
            save(QStringLiteral("twin.") + c.suffix, palette.convertToFormat(QImage::Format_ARGB32));
        // If the file came back as true colour, both loads would take the same route and the
        // comparison would prove nothing.
        ASSERT_EQ(QImage(palettePath).format(), QImage::Format_Indexed8) << "the file must really hold a palette";

        const QImage fromPalette = ZK4Images_loadProductPicture(palettePath, nullptr);
        const QImage fromTwin = ZK4Images_loadProductPicture(twinPath, nullptr);
        expectListEntry(fromPalette);
        expectListEntry(fromTwin);
        // The two loads are compared with each other over all 4900 pixels. ASSERT stops at the
        // first difference instead of reporting thousands.
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x)
                ASSERT_TRUE(near(fromPalette.pixel(x, y), fromTwin.pixel(x, y), 2))
                    << "at (" << x << ", " << y << "): " << std::hex << fromPalette.pixel(x, y) << " against "
                    << fromTwin.pixel(x, y);
    }
}

TEST_F(ProductPictureLoadTest, PhotoOfSixteenBitsAChannelBeyondQtsDefaultLimitIsTakenIn)
{
    // 6000 x 4000 at 16 bits a channel decodes to 192 MB, above the 128 MB Qt allows by default.
    QImage photo(6000, 4000, QImage::Format_RGBA64);
    // Writing whole scan lines avoids a setPixel call for each of 24 million pixels. Each pixel is
    // one QRgba64, so pointer steps count pixels, not bytes.
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgba64*>(photo.scanLine(y));
        std::fill(line, line + photo.width() / 2, QRgba64::fromRgba64(65535, 0, 0, 65535));
        std::fill(line + photo.width() / 2, line + photo.width(), QRgba64::fromRgba64(0, 0, 65535, 65535));
    }
    // Quality 80 is zlib's fastest level: the file is written in a second or two.
    const QString path = save(QStringLiteral("photo16.png"), photo, 80);
    // Frees the 192 MB source before the loader decodes its own copy of the same size.
    photo = QImage();

    QString error;
    const QImage entry = ZK4Images_loadProductPicture(path, &error);
    expectListEntry(entry);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(entry.pixel(8, 35), qRgb(255, 0, 0));
    EXPECT_EQ(entry.pixel(61, 35), qRgb(0, 0, 255));
}

TEST_F(ProductPictureLoadTest, AFileThatIsNoPictureGivesTheReadersReason)
{
    struct Case
    {
        const char* what;
        QString path;
    };
    // The missing file is only named, never created. The others exist but cannot be decoded, each
    // for a different reason.
    const Case cases[] = {
        {"missing file", folder.filePath(QStringLiteral("missing.png"))},
        {"text file", write(QStringLiteral("notes.txt"), "not a picture\n")},
        {"empty file", write(QStringLiteral("empty.png"), QByteArray())},
        {"truncated PNG", write(QStringLiteral("cut.png"), QByteArray::fromHex("89504e470d0a1a0a0000000d4948"))},
        {"folder", folder.path()},
    };
    // Each path is loaded twice, because the error pointer is optional and a failure must return a
    // null image with or without it.
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(ZK4Images_loadProductPicture(c.path, &error).isNull()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(ZK4Images_loadProductPicture(c.path, nullptr).isNull()) << c.what;
    }
}

TEST(ImageListRulesTest, AnIndexPastTheListIsRepairedToTheBlankPicture)
{
    const struct
    {
        int index;
        int imageCount;
        bool valid;
        int indexAfter;
    } cases[] = {
        {0, 13, true, 0}, {12, 13, true, 12}, {13, 13, false, 0}, {255, 40, false, 0}, {39, 40, true, 39},
    };
    // Valid indices run from 0 to imageCount - 1: with 13 pictures 12 is kept, while 13 is
    // reported as invalid and set to 0. The value 255 is the largest the field can hold.
    for (const auto& c : cases) {
        Product product{};
        product.imageIndex = static_cast<uint8_t>(c.index);
        EXPECT_EQ(ZK4Images_repairImageIndex(product, c.imageCount), c.valid) << c.index << " of " << c.imageCount;
        EXPECT_EQ(product.imageIndex, c.indexAfter) << c.index << " of " << c.imageCount;
    }
}

} // namespace
