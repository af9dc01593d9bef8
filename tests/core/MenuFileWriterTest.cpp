/*
 * Checks the bytes of a written menu file against fixed positions, then what a write does to the
 * library in memory and to the target when it fails. The working library is one set of records
 * shared by the whole process, so a test that edits it loads the default library first. Layout
 * tests write to a byte array and read values back by offset, while the failure tests use a device
 * that fills up or a picture list that is too long. The tests that need a real path share a
 * fixture with a temporary folder.
 */
#include "Crc16.h"
#include "FailDevice.h"
#include "LibraryFixture.h"
#include "NameField.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

TEST(MenuFileWriter, DefaultLibraryLayout)
{
    const QByteArray file = defaultMenuBytes();
    // The parts add up: 40 products of 640 bytes from 352 end at 25952, 13 pictures of 9818 end at
    // 153586, the lane product's 194 bytes end at 153780, and the groups' 2292 bytes end at
    // 156072.
    ASSERT_EQ(file.size(), 156072);
    const auto header = readAt<LibraryHeader>(file, 0);
    EXPECT_EQ(header.fileRevision, 1);
    EXPECT_EQ(header.configOffset, 336u);
    // The CRC is stored in the first two bytes and covers the rest of the header: 2 + 334 = 336,
    // where the config begins.
    EXPECT_EQ(header.headerCrc, Utility_getCRC16(file.constData() + 2, 334));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(header.productOffsets[i], 352u + 640u * i);
    // Picture slots past the 13 that are stored have offset 0.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(header.imageOffsets[k], k < 13 ? 25952u + 9818u * k : 0u);
    EXPECT_EQ(header.imageOffsets[12], 143768u);
    EXPECT_EQ(header.laneProductOffset, 153586u);
    EXPECT_EQ(header.groupsOffset, 153780u);

    EXPECT_EQ(readAt<uint8_t>(file, 338), 13);
    EXPECT_EQ(readAt<uint16_t>(file, 153586), 0x1E84);
    const auto groups = readAt<ProductGroups_Tag>(file, 153780);
    // The library in memory counts 3 here; the file holds one more.
    EXPECT_EQ(groups.groupCount, 4);
    EXPECT_EQ(groups.recordCrc, Utility_getCRC16(file.constData() + 153782, 2290));
    EXPECT_STREQ(groups.names[0][0], "ALL RECIPE");
    EXPECT_STREQ(groups.names[1][0], "TOUTE RECETTE");
    EXPECT_STREQ(groups.names[2][0], "TOUTE RECETTE");

    const auto icon = readAt<Icon>(file, 25952);
    EXPECT_EQ(icon.signature, 0x4D42);
    EXPECT_EQ(icon.fixed100, 100);
    EXPECT_EQ(icon.width, 70);
    EXPECT_EQ(icon.height, 70);
    // A row is 70 pixels of two bytes each.
    EXPECT_EQ(icon.rowBytes, 140);
    EXPECT_EQ(icon.bitsPerPixel, 16);
    // Image 0 is the blank white picture: every pixel is stored as FF 7F.
    EXPECT_EQ(readAt<uint8_t>(file, 25952 + 18), 0xFF);
    EXPECT_EQ(readAt<uint8_t>(file, 25952 + 19), 0x7F);
}

TEST(MenuFileWriter, LeavesTheWorkingRecordsAsTheFileHasThem)
{
    ZK4Menus_loadDefaultLibrary();
    // A count other than the default 3 shows that the write raises whatever is there: 7 stays in
    // memory and 8 goes to the file.
    ZK4Menus_getProductGroups()->groupCount = 7;
    const QByteArray file = writeToBytes(ZK4Images_defaultProductImages());
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    const ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    EXPECT_EQ(groups.groupCount, 7);
    EXPECT_EQ(readAt<uint8_t>(file, 153780 + offsetof(ProductGroups_Tag, groupCount)), 8);
    EXPECT_STREQ(groups.names[0][0], "ALL RECIPE");
    // Offsets and CRCs worked out for the file must be in the library's own records as well. The
    // groups are left out of these comparisons because their count differs.
    EXPECT_EQ(std::memcmp(&library.header, file.constData(), sizeof(LibraryHeader)), 0);
    EXPECT_EQ(std::memcmp(&library.config, file.constData() + 336, sizeof(LibraryConfig)), 0);
    EXPECT_EQ(std::memcmp(library.products, file.constData() + 352, sizeof library.products), 0);
    EXPECT_EQ(std::memcmp(&library.laneProduct, file.constData() + 153586, sizeof(LaneProductRecord)), 0);
}

TEST(MenuFileWriter, FortyImagesFollowTheLibraryLayout)
{
    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images;
    for (int k = 0; k < 40; ++k) {
        QImage image(70, 70, QImage::Format_RGB32);
        // qRgb keeps the low eight bits, so red wraps to 0 at k = 32 (8 * 32 = 256). Green still
        // differs from picture to picture.
        image.fill(qRgb(8 * k, 255 - k, 3 * k));
        images.append(image);
    }
    const QByteArray file = writeToBytes(images);
    ASSERT_EQ(file.size(), 421158);
    EXPECT_EQ(readAt<uint32_t>(file, offsetof(LibraryHeader, groupsOffset)), 418866u);
    // With all 40 picture slots filled, the file has no gap against the structure in memory: 25952
    // + 40 * 9818 = 418672 is the lane product's place in both. With fewer pictures it moves
    // forward in the file.
    EXPECT_EQ(readAt<uint32_t>(file, offsetof(LibraryHeader, laneProductOffset)),
              uint32_t(offsetof(ProductLibrary, laneProduct)));
    EXPECT_EQ(readAt<uint32_t>(file, offsetof(LibraryHeader, imageOffsets) + 4 * 39),
              uint32_t(offsetof(ProductLibrary, icons) + 39 * sizeof(Icon)));
}

TEST(MenuFileWriter, TwoWritesAreIdentical)
{
    const QByteArray first = defaultMenuBytes();
    // The library is not loaded again in between, so a group count left raised by the first write
    // would make the two files differ.
    const QByteArray second = writeToBytes(ZK4Images_defaultProductImages());
    EXPECT_EQ(first, second);
}

TEST(MenuFileWriter, FailingDeviceReportsTheCauseAndRestoresTheGroupCount)
{
    ZK4Menus_loadDefaultLibrary();
    // The device fills up before the first byte, inside the header, among the products (352 to
    // 25952), and 10 bytes into the groups record. The last one matters most for the raised group
    // count, which has to be put back after a failure there too.
    for (qint64 limit : {0, 100, 20000, 153780 + 10}) {
        FailDevice device(limit);
        device.open(QIODevice::WriteOnly);
        const MenuWriteResult result = ZK4MenuFile_write(device, ZK4Images_defaultProductImages());
        EXPECT_FALSE(result.ok) << limit;
        // The message names no path, since this function is given just a device.
        EXPECT_EQ(result.message, "No space left on device");
        EXPECT_EQ(ZK4Menus_getProductGroups()->groupCount, 3);
    }
}

// Each test gets its own folder, which QTemporaryDir removes along with its content when the test
// ends.
class MenuFileSave : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(MenuFileSave, WritesTheFile)
{
    ZK4Menus_loadDefaultLibrary();
    const MenuWriteResult result = ZK4MenuFile_writeFile(path("menu.cbr"), ZK4Images_defaultProductImages());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QFile file(path("menu.cbr"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), defaultMenuBytes());
}

TEST(MenuFileGroups, FirstUnnamedGroupLooksOnlyAtTheLanguageAndTheUserSlots)
{
    ZK4Menus_loadDefaultLibrary();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    // 0 means that no slot in use lacks a name.
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 6), 0);
    groups.names[6][2][0] = '\0';
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 6), 2);
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 0), 0);
    // Slot 2 is still unnamed, but a count of 1 does not reach it.
    groups.groupCount = 1;
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 6), 0);
    // A count read from a damaged file never makes the test look past slot 7.
    groups.groupCount = 200;
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 6), 2);
    // With slot 2 named again, the count of 200 lets the search go on to slot 4, which the default
    // count of 3 left out.
    groups.names[6][2][0] = 'L';
    EXPECT_EQ(ZK4Menus_firstUnnamedGroup(groups, 6), 4);
}

} // namespace

namespace {

TEST_F(MenuFileSave, FailedWriteLeavesTheOldFileAsItWas)
{
    const QByteArray original = defaultMenuBytes();
    {
        // The inner block closes the file, so the old bytes are on disk before the save starts.
        QFile file(path("menu.cbr"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // One more than the header's 40 picture offsets can place, which makes the write fail on an
    // ordinary file system.
    QList<QImage> tooMany(41, ZK4Images_blankImage());
    EXPECT_FALSE(ZK4MenuFile_writeFile(path("menu.cbr"), tooMany).ok);
    QFile file(path("menu.cbr"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"menu.cbr"});
}

} // namespace
