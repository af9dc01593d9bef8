// The checked save: what the writer lays down is read back through the reader before it replaces the old file.
#include "MenuSource.h"

#include "Library.h"
#include "LibraryFixture.h"
#include "MenuFile.h"
#include "QtPictureCodec.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// Both records start zeroed. The tests create the pair with make_unique because it is large for
// the stack.
struct Menu
{
    ProductLibrary library{};
    ProductGroups_Tag groups{};
};

TEST(MenuCheckedSave, RecordsTheReaderWouldRefuseAreNotWrittenAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"menu.cbr"_s);
    auto menu = std::make_unique<Menu>();
    ZK4Menus_makeDefaultLibrary(menu->library, menu->groups);
    ASSERT_TRUE(ZK4MenuFile_writeLibraryFile(fileName, menu->library, menu->groups, QList<PicturePixels>()).ok);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These bytes are what the refused save must leave in place. The file is closed afterwards so
    // that no open handle stands in the way of a replacement.
    const QByteArray sound = file.readAll();
    file.close();

    // Eight user groups: stored as nine, one more than the record has slots.
    menu->groups.groupCount = ZK4_MAX_USER_GROUPS + 1;
    const MenuWriteResult written =
        ZK4MenuFile_writeLibraryFile(fileName, menu->library, menu->groups, QList<PicturePixels>());
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.cause,
              u"not written, as the reader would refuse it: File read failed. Group list is corrupted"_s);
    // Opening by name again reads whatever file now has that name, so a replaced file would show
    // as well as one written over.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), sound);
}

TEST(MenuSource, TheEditorsRecordsFillWhatTheFileLacksFromTheBuiltInLibrary)
{
    auto records = std::make_unique<MenuRecords>();
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"menu.cbr"_s);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(defaultMenuBytes());
    file.close();
    ASSERT_TRUE(ZK4MenuSource_read(fileName, ZK4Pictures_qtCodec(), *records).ok);
    // The product is marked absent and its record zeroed, so the names compared below can only
    // have come from the built-in library.
    records->productPresent[3] = false;
    std::memset(&records->library.products[3], 0, sizeof(Product));
    auto menu = std::make_unique<Menu>();
    QList<QImage> images;
    ZK4MenuSource_editorRecords(*records, menu->library, menu->groups, images);
    auto builtIn = std::make_unique<Menu>();
    ZK4Menus_makeDefaultLibrary(builtIn->library, builtIn->groups);
    // Compares the name fields of all languages byte for byte, including what lies behind a NUL.
    EXPECT_EQ(std::memcmp(&menu->library.products[3].names, &builtIn->library.products[3].names,
                          sizeof builtIn->library.products[3].names),
              0);
    // The editor's count is of user groups alone; the stored count is one higher, as with the
    // eight stored as nine above.
    EXPECT_EQ(menu->groups.groupCount, 3);
    EXPECT_EQ(images.size(), 13);
}

TEST(MenuSource, ToolsWriteThePicturesAsTheEditorWouldSaveThem)
{
    // Every pixel value once, the unused top bit set and not, through the editor's pictures (QImage) and the
    // tools' (the stored pixels): both must write the same file.
    auto records = std::make_unique<MenuRecords>();
    ZK4Menus_makeDefaultLibrary(records->library, records->groups);
    // These records are made in memory and not read from a file, so the flags saying what is
    // present have to be set by hand. Left false, they would mark the products as lacking.
    std::fill(std::begin(records->productPresent), std::end(records->productPresent), true);
    records->lanePresent = true;
    constexpr int pixelsPerPicture = ZK4_IMAGE_SIDE * ZK4_IMAGE_SIDE;
    // Rounds up, so that the last picture may be only partly filled but all 65536 values have a
    // place.
    records->library.config.imageCount = (0x10000 + pixelsPerPicture - 1) / pixelsPerPicture;
    // Quotient and remainder put each value at the flat position equal to itself, which lets the
    // last check find a pixel from its value alone.
    for (int value = 0; value < 0x10000; ++value)
        records->library.icons[value / pixelsPerPicture].pixels[value % pixelsPerPicture] = uint16_t(value);

    auto editor = std::make_unique<Menu>();
    QList<QImage> images;
    ZK4MenuSource_editorRecords(*records, editor->library, editor->groups, images);
    auto tool = std::make_unique<Menu>();
    QList<PicturePixels> pictures;
    // The type of the picture list chooses the overload: QImage above for the editor, stored
    // pixels here for the tools. Both start from the same records, so a difference in the files
    // can only come from the two paths.
    ZK4MenuSource_editorRecords(*records, tool->library, tool->groups, pictures);
    ASSERT_EQ(pictures.size(), images.size());

    QByteArray saved;
    // The buffer writes into the byte array it is given, so saved holds the finished file after
    // the write.
    QBuffer editorFile(&saved);
    editorFile.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ZK4MenuFile_writeLibrary(editorFile, editor->library, editor->groups, images).ok);
    QByteArray written;
    QBuffer toolFile(&written);
    toolFile.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ZK4MenuFile_writeLibrary(toolFile, tool->library, tool->groups, pictures).ok);
    EXPECT_EQ(written, saved);
    // Position 0x8123 was filled with 0x8123. Without its top bit that is 0x0123, so equal files
    // are not enough: the unused bit must also be gone.
    EXPECT_EQ(pictures[0x8123 / pixelsPerPicture][0x8123 % pixelsPerPicture], 0x0123);
}

} // namespace
