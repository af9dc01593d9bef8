/*
 * Builds a menu file in memory, damages or adjusts it at known byte positions, reads it back and
 * checks the result together with what the read left in the working records. Those records are
 * global state shared by the tests, so the file's bytes are made first, the records are then
 * marked with values the file does not hold, and the read comes last. A mark that survives shows a
 * record the read never replaced. An edit meant to get past a CRC check has to renew that record's
 * CRC, or the read stops there instead of at the check under test. The last tests go through real
 * paths on disk, where the kind of file matters before its content does.
 */
#include "Crc16.h"
#include "LibraryFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Product records lie back to back after the 336-byte header and the 16-byte configuration. Slot 7
// starts at 352 + 640 * 7 = 4832, and slot 39 ends at 25952, where the first picture starts.
constexpr qsizetype productPosition(int slot)
{
    return 352 + 640 * slot;
}
// k counts from 0, while the reader's messages count from 1. These positions hold for the default
// file's 13 pictures: 25952 + 9818 * 13 = 153586, the lane position.
constexpr qsizetype imagePosition(int k)
{
    return 25952 + 9818 * k;
}
constexpr qsizetype lanePosition = 153586;
// The groups record is a 2-byte CRC and the 2290 bytes it covers, so it ends at 156072. The
// table's positions just below that leave too little room for a record.
constexpr qsizetype groupsPosition = 153780;

// The CRC sits in the first two bytes and covers the other 334 of the 336-byte header, so it must
// be made after the last header edit.
void fixHeaderCrc(QByteArray& file)
{
    writeAt<uint16_t>(file, 0, Utility_getCRC16(file.constData() + 2, 334));
}

// Keeps the header's CRC valid, so that the read gets past that check and judges the changed field
// itself.
void setHeaderField(QByteArray& file, std::size_t offset, uint32_t value)
{
    writeAt<uint32_t>(file, qsizetype(offset), value);
    fixHeaderCrc(file);
}

// Sets every working record to a recognisable state, so a test can see which ones a read replaced.
void markWorkingRecords()
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    // 999 is a temperature the tests expect from no product in the file, so a slot that still has
    // it was not replaced.
    for (Product& product : library.products)
        product.cookTemp = 999;
    library.laneProduct.laneData[0] = 0x77;
    ZK4Menus_getProductGroups()->reserved2251[0] = 0x66;
}

// One way to break a good file, with the exact message and failure kind it must give. The name
// becomes part of the test's name, so it must be unique in the table.
struct DamageCase
{
    const char* name;
    void (*damage)(QByteArray&);
    const char* message;
    MenuReadFailure failure;
};

// The rows with a flipped byte leave the CRC stale; the others aim at a later check. The two huge
// positions guard against 32-bit wraparound: 0xFFFFFFF0 plus the 16-byte configuration would wrap
// to 0, and 0xFFFFFF00 plus a 640-byte product to 384, both of which would look like places inside
// the file.
const DamageCase damageCases[] = {
    {"header byte", [](QByteArray& f) { f[100] = char(f[100] ^ 1); }, "File read failed. Header CRC error!",
     MenuReadFailure::HeaderCrc},
    {"revision 2",
     [](QByteArray& f) {
         writeAt<uint16_t>(f, 2, 2);
         fixHeaderCrc(f);
     },
     "File read failed. Unknown file revision!", MenuReadFailure::UnknownRevision},
    {"config byte", [](QByteArray& f) { f[351] = char(f[351] ^ 1); }, "File read failed. Configuration CRC error!",
     MenuReadFailure::ConfigCrc},
    {"product 7 byte", [](QByteArray& f) { f[productPosition(7) + 100] ^= 1; },
     "File read failed. Product# 8 CRC error!", MenuReadFailure::ProductCrc},
    {"product 39 crc", [](QByteArray& f) { f[productPosition(39)] ^= 1; }, "File read failed. Product# 40 CRC error!",
     MenuReadFailure::ProductCrc},
    {"image 4 byte", [](QByteArray& f) { f[imagePosition(3) + 500] ^= 1; }, "File read failed. Image# 4 CRC error!",
     MenuReadFailure::ImageCrc},
    {"image position 0", [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, imageOffsets) + 4 * 5, 0); },
     "File read failed. Image list is corrupted", MenuReadFailure::ImageListCorrupted},
    {"image count 41",
     [](QByteArray& f) {
         // The byte after the configuration's CRC is the picture count. With the CRC renewed over
         // the 14 bytes from 338 to 351, the count itself is what gets refused.
         f[338] = 41;
         writeAt<uint16_t>(f, 336, Utility_getCRC16(f.constData() + 338, 14));
     },
     "File read failed. Image list is corrupted", MenuReadFailure::ImageListCorrupted},
    {"groups byte", [](QByteArray& f) { f[groupsPosition + 2000] ^= 1; }, "File read failed. Groups CRC error!",
     MenuReadFailure::GroupsCrc},
    {"lane byte", [](QByteArray& f) { f[lanePosition + 50] ^= 1; }, "File read failed. LaneProduct  CRC error!",
     MenuReadFailure::LaneProductCrc},
    {"groups count 9",
     [](QByteArray& f) {
         // 9 is the first count refused; a later test shows that 8 is still read.
         f[groupsPosition + 2] = 9;
         writeAt<uint16_t>(f, groupsPosition, Utility_getCRC16(f.constData() + groupsPosition + 2, 2290));
     },
     "File read failed. Group list is corrupted", MenuReadFailure::GroupListCorrupted},
    {"100 bytes", [](QByteArray& f) { f.truncate(100); },
     "File read failed. The file is shorter than its 336-byte header.", MenuReadFailure::HeaderRead},
    {"config position 0", [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, configOffset), 0); },
     "File read failed. The header gives no position for the configuration record.", MenuReadFailure::NoConfig},
    {"config past the end",
     [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, configOffset), 0xFFFFFFF0u); },
     "File read failed. The configuration record lies outside the file.", MenuReadFailure::ConfigRead},
    {"product past the end",
     [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, productOffsets) + 4 * 2, 156070); },
     "File read failed. The record of product# 3 lies outside the file.", MenuReadFailure::ProductRead},
    {"image past the end",
     [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, imageOffsets) + 4 * 1, 156000); },
     "File read failed. The record of image# 2 lies outside the file.", MenuReadFailure::ImageRead},
    {"product position at the top of the range",
     [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, productOffsets) + 4 * 2, 0xFFFFFF00u); },
     "File read failed. The record of product# 3 lies outside the file.", MenuReadFailure::ProductRead},
    {"groups position 0", [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, groupsOffset), 0); },
     "File read failed. The header gives no position for the groups record.", MenuReadFailure::NoGroups},
    {"cut in the groups record", [](QByteArray& f) { f.truncate(groupsPosition + 100); },
     "File read failed. The groups record lies outside the file.", MenuReadFailure::GroupsRead},
    {"lane past the end", [](QByteArray& f) { setHeaderField(f, offsetof(LibraryHeader, laneProductOffset), 156071); },
     "File read failed. The lane-product record lies outside the file.", MenuReadFailure::LaneProductRead},
};

class MenuFileDamage : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(MenuFileDamage, FailsWithItsMessage)
{
    QByteArray file = defaultMenuBytes();
    GetParam().damage(file);
    markWorkingRecords();
    QList<QImage> images{ZK4Images_blankImage()};
    // A seek outside the buffer would be refused with a warning ("QBuffer::seek: Invalid pos"): the reader must
    // see that a position lies outside the file before it asks the device to go there.
    static int warnings;
    // The counter is static because a lambda that becomes a plain function pointer cannot capture
    // a local. It therefore outlives one case and must be set back to 0 for the next.
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++warnings; });
    const MenuReadResult result = readFromBytes(file, images);
    // Put back before the checks, so that the counting handler covers the read alone.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.toStdString(), GetParam().message);
    EXPECT_EQ(result.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuFileDamage, ::testing::ValuesIn(damageCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest takes only letters, digits and underscores here, so "header byte" becomes
    // "header_byte". The cast matters because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(MenuFileReader, RoundTripGivesBackTheLibraryAndThePictures)
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    library.products[4].cookTemp = 350;
    library.laneProduct.laneData[10] = 9;
    ZK4Menus_getProductGroups()->reserved2251[3] = 4;
    QList<QImage> written = ZK4Images_defaultProductImages();
    QImage colours(70, 70, QImage::Format_RGB32);
    // Gives neighbouring pixels different colours, so swapped channels, rows or columns would
    // show. The largest value is 69 * 3 + 2 = 209, so no channel overflows.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            colours.setPixel(x, y, qRgb(x * 3 + 1, y * 3 + 2, (x + y) | 7));
    written.append(colours);
    const QByteArray file = writeToBytes(written);
    // Copied after the write, so that whatever the write may have stamped into the working records
    // is part of the comparison.
    const ProductLibrary before = library;
    const ProductGroups_Tag groupsBefore = *ZK4Menus_getProductGroups();

    markWorkingRecords();
    QList<QImage> read;
    ASSERT_TRUE(readFromBytes(file, read).ok);
    EXPECT_EQ(std::memcmp(&before, &library, sizeof library), 0);
    EXPECT_EQ(std::memcmp(&groupsBefore, ZK4Menus_getProductGroups(), sizeof groupsBefore), 0);
    ASSERT_EQ(read.size(), written.size());
    for (qsizetype k = 0; k < read.size(); ++k)
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x) {
                const QRgb in = written[k].pixel(x, y);
                // The file keeps five bits of each channel, so the low three come back as zero: a
                // red of 31 at x = 10 returns as 24.
                ASSERT_EQ(read[k].pixel(x, y), qRgb(qRed(in) & 0xF8, qGreen(in) & 0xF8, qBlue(in) & 0xF8));
            }
}

TEST(MenuFileReader, DamagedProductLeavesEarlierSlotsReadAndLaterOnesAsTheyWere)
{
    QByteArray file = defaultMenuBytes();
    file[productPosition(7) + 100] ^= 1;
    markWorkingRecords();
    QList<QImage> images{ZK4Images_blankImage()};
    readFromBytes(file, images);
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    // Slot 7 counts as read although its CRC fails: its record has already replaced the working
    // one by then. Slot 0 must show 335, slots 1 to 7 must show 360, and slots 8 to 39 keep the
    // mark 999.
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_EQ(library.products[slot].cookTemp, slot <= 7 ? 335 + (slot > 0) * 25 : 999) << slot;
    // The caller's list is emptied even though the read fails before it reaches a picture.
    EXPECT_TRUE(images.isEmpty());
}

TEST(MenuFileReader, DamagedFourthImageKeepsThreePicturesAndTheOldGroups)
{
    QByteArray file = defaultMenuBytes();
    file[imagePosition(3) + 500] ^= 1;
    markWorkingRecords();
    QList<QImage> images;
    readFromBytes(file, images);
    // Pictures are added as they are read, so the three before the damaged one stay. The groups
    // and lane records come later in the read and keep their marks.
    EXPECT_EQ(images.size(), 3);
    EXPECT_EQ(ZK4Menus_getProductGroups()->reserved2251[0], 0x66);
    EXPECT_EQ(ZK4Menus_getProductsMenu()->laneProduct.laneData[0], 0x77);
}

TEST(MenuFileReader, ZeroPositionsThatMeanSkip)
{
    QByteArray file = defaultMenuBytes();
    // Zero means "leave this record alone" for the lane product and for a product, whereas the
    // damage table shows it to be an error for the configuration, a picture and the groups.
    setHeaderField(file, offsetof(LibraryHeader, laneProductOffset), 0);
    setHeaderField(file, offsetof(LibraryHeader, productOffsets) + 4 * 39, 0);
    markWorkingRecords();
    QList<QImage> images;
    EXPECT_TRUE(readFromBytes(file, images).ok);
    EXPECT_EQ(ZK4Menus_getProductsMenu()->products[39].cookTemp, 999);
    EXPECT_EQ(ZK4Menus_getProductsMenu()->products[38].cookTemp, 32);
    EXPECT_EQ(ZK4Menus_getProductsMenu()->laneProduct.laneData[0], 0x77);
    EXPECT_EQ(images.size(), 13);
}

TEST(MenuFileReader, StoredGroupCountUpToEightIsLoweredOnlyAboveZero)
{
    for (uint8_t stored : {0, 1, 4, 8}) {
        QByteArray file = defaultMenuBytes();
        file[groupsPosition + 2] = char(stored);
        writeAt<uint16_t>(file, groupsPosition, Utility_getCRC16(file.constData() + groupsPosition + 2, 2290));
        QList<QImage> images;
        ASSERT_TRUE(readFromBytes(file, images).ok);
        // Memory holds one less than the file: 4 becomes 3 and 8 becomes 7. Both 0 and 1 give 0,
        // since lowering a stored 0 would wrap an unsigned count.
        EXPECT_EQ(ZK4Menus_getProductGroups()->groupCount, stored > 0 ? stored - 1 : 0);
    }
}

TEST(MenuFileReader, IconHeaderFieldsAreNotLookedAt)
{
    QByteArray file = defaultMenuBytes();
    writeAt<uint16_t>(file, imagePosition(2) + 6, 12);
    writeAt<uint16_t>(file, imagePosition(2) + 12, 24);
    // Renewed over the record's 9816 bytes after its own CRC, so that the two changed header
    // values reach the reader. The picture must still come out 70 by 70.
    writeAt<uint16_t>(file, imagePosition(2), Utility_getCRC16(file.constData() + imagePosition(2) + 2, 9816));
    QList<QImage> images;
    ASSERT_TRUE(readFromBytes(file, images).ok);
    EXPECT_EQ(images[2].size(), QSize(70, 70));
}

#ifndef _WIN32
TEST(MenuFileReader, FileThatCannotBeOpenedGivesTheSystemsMessageAndAnEmptyList)
{
    QTemporaryDir dir;
    // Starts with one picture, so that the empty list at the end shows the read cleared it.
    QList<QImage> images{ZK4Images_blankImage()};
    const MenuReadResult result = ZK4MenuFile_readFile(dir.filePath("absent.cbr"), images);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, MenuReadFailure::OpenFailed);
    EXPECT_EQ(result.message, "No such file or directory");
    EXPECT_TRUE(images.isEmpty());
}
#endif

#ifndef _WIN32
TEST(MenuFileReader, OnlyRegularFilesAreOpenedAfterFollowingSymlinks)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.cbr");
    {
        // The inner block closes the file, which flushes its bytes to disk before the link to it
        // is read.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(defaultMenuBytes());
    }
    const QString fifo = dir.filePath("fifo.cbr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo.cbr")));
    ASSERT_TRUE(QFile::link(good, dir.filePath("to-good.cbr")));
    ASSERT_TRUE(QFile::link(dir.filePath("absent.cbr"), dir.filePath("dangling.cbr")));

    struct Case
    {
        QString path;
        MenuReadFailure failure;
        QString message;
    };
    // The kind of file must be settled before opening: a FIFO without a writer would block, and
    // /dev/zero never ends. A link is judged by its target but reported under the path the caller
    // gave, and a link to nothing is a failed open, not a wrong kind.
    const Case cases[] = {
        {fifo, MenuReadFailure::NotRegularFile, fifo + ": not a regular file"},
        {dir.filePath("to-fifo.cbr"), MenuReadFailure::NotRegularFile,
         dir.filePath("to-fifo.cbr") + ": not a regular file"},
        {dir.path(), MenuReadFailure::NotRegularFile, dir.path() + ": not a regular file"},
        {"/dev/zero", MenuReadFailure::NotRegularFile, "/dev/zero: not a regular file"},
        {dir.filePath("dangling.cbr"), MenuReadFailure::OpenFailed, "No such file or directory"},
        {dir.filePath("to-good.cbr"), MenuReadFailure::None, ""},
    };
    for (const Case& c : cases) {
        QList<QImage> images{ZK4Images_blankImage()};
        const MenuReadResult result = ZK4MenuFile_readFile(c.path, images);
        EXPECT_EQ(result.failure, c.failure) << c.path.toStdString();
        EXPECT_EQ(result.message, c.message);
        if (c.failure == MenuReadFailure::NotRegularFile) {
            // The cause is the bare reason, without the path that the message puts in front.
            EXPECT_EQ(result.cause, "not a regular file");
        }
    }
}
#endif

} // namespace
