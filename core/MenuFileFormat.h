#pragma once

// The .cbr menu file writer and reader. Both work on a QIODevice and on the working records of the
// library service; neither shows anything: the result carries the text the editor shows, if any. Pictures go in
// and out as the pixels their records store, so reading and checking files needs nothing of Qt's GUI library;
// MenuFile.h gives the same as QImage for the editor.

#include "Records.h"
#include "Result.h"
#include "SafeFileWriter.h"

#include <QList>
#include <QString>
#include <array>

class QIODevice;

// Why a read stopped. Each failure has its own kind and its own text.
enum class MenuReadFailure
{
    None,
    NotRegularFile,
    OpenFailed,
    HeaderRead,
    HeaderCrc,
    UnknownRevision,
    NoConfig,
    ConfigRead,
    ConfigCrc,
    ProductRead,
    ProductCrc,
    ImageListCorrupted,
    ImageRead,
    ImageCrc,
    NoGroups,
    GroupsRead,
    GroupsCrc,
    GroupListCorrupted,
    LaneProductRead,
    LaneProductCrc,
};

// index: the product slot or image number the failure concerns.
using MenuReadResult = Result<MenuReadFailure>;

using MenuWriteResult = FileSaveResult;

// File layout of a menu file with imageCount pictures.
inline constexpr uint32_t ZK4_CONFIG_POSITION = 336;
inline constexpr uint32_t ZK4_FIRST_PRODUCT_POSITION = 352;
inline constexpr uint32_t ZK4_FIRST_IMAGE_POSITION = 25952;
constexpr uint32_t ZK4MenuFile_lanePosition(int imageCount)
{
    return ZK4_FIRST_IMAGE_POSITION + sizeof(Icon) * imageCount;
}
constexpr uint32_t ZK4MenuFile_groupsPosition(int imageCount)
{
    return ZK4MenuFile_lanePosition(imageCount) + sizeof(LaneProductRecord);
}
constexpr uint32_t ZK4MenuFile_size(int imageCount)
{
    return ZK4MenuFile_groupsPosition(imageCount) + sizeof(ProductGroups_Tag);
}

// One picture as its record stores it: 70 x 70 controller pixels, row by row from the top.
using PicturePixels = std::array<uint16_t, ZK4_IMAGE_SIDE * ZK4_IMAGE_SIDE>;
static_assert(sizeof(PicturePixels) == sizeof(Icon::pixels));

// The header the writer gives a file with imageCount pictures, its CRC left 0.
LibraryHeader ZK4MenuFile_writerHeader(int imageCount);
// A picture record with the fixed fields the writer fills, its pixels and CRC 0.
Icon ZK4MenuFile_blankIcon();

// Writes the working records and the pictures to a device open for writing, records first, header last.
MenuWriteResult ZK4MenuFile_write(QIODevice& device, const QList<PicturePixels>& pictures);
// The same from records other than the working ones, a tool's own; the writer's changes (the header, the CRCs,
// the all-recipes names) go into them. groups.groupCount is the editor's count, without the all-recipes group.
MenuWriteResult ZK4MenuFile_writeLibrary(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const QList<PicturePixels>& pictures);
// Saves them as writeFile does, once the reader has read the new bytes back to the same records: records no
// editor could hold (more groups than the record has slots) would make a file that nothing opens again.
MenuWriteResult ZK4MenuFile_writeLibraryFile(const QString& fileName, ProductLibrary& library,
                                             ProductGroups_Tag& groups, const QList<PicturePixels>& pictures);
// Saves to fileName with a SafeFileWriter: a failed save leaves an existing file as it was (or puts its old
// bytes back) and says why. The working records are changed only once the file is ready to be written.
MenuWriteResult ZK4MenuFile_writeFile(const QString& fileName, const QList<PicturePixels>& pictures);

// Reads a menu file from a device open for reading into the working records and the picture list, both filled
// as the read goes. The picture list is emptied first on every path.
MenuReadResult ZK4MenuFile_read(QIODevice& device, QList<PicturePixels>& pictures);
// Refuses anything but a regular file before opening it.
MenuReadResult ZK4MenuFile_readFile(const QString& fileName, QList<PicturePixels>& pictures);

// A picture as the editor holds it once it has read the record: as colours, which have no room for the pixels'
// unused top bit, so that a tool writes the same bytes as the editor's Save.
PicturePixels ZK4MenuFile_editorPicture(const Icon& icon);

// A menu file's records exactly as the file stores them, for the tools that look at a file rather than edit
// it: unlike the editor's read, nothing here is shared, so files can be read on several threads at once.
// library.icons[k] holds picture record k for k below config.imageCount; groups.groupCount is the stored
// count, which includes the all-recipes group. A record the header gives no position for is not present
// and stays zero.
struct MenuRecords
{
    ProductLibrary library{};
    ProductGroups_Tag groups{};
    bool productPresent[ZK4_PRODUCT_COUNT]{};
    bool lanePresent = false;
};

// Clears the records in place: a temporary of this size would not belong on a worker thread's stack.
void ZK4MenuFile_clearRecords(MenuRecords& records);

// Reads with the editor's checks, in the editor's order, and stops at the same failures with the same
// messages; on failure the records hold what was read up to it. MenuRecords is large: keep it on the heap.
MenuReadResult ZK4MenuFile_readRecords(QIODevice& device, MenuRecords& records);
MenuReadResult ZK4MenuFile_readRecordsFile(const QString& fileName, MenuRecords& records);

// The first user group (1 to groupCount, never past slot 7) whose name in language is empty; 0 if none.
int ZK4Menus_firstUnnamedGroup(const ProductGroups_Tag& groups, int language);
