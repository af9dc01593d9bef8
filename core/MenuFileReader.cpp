/*
 * Reads a menu file into records, checking the CRC of each record it reads and stopping at the
 * first failure. readLibrary takes the steps in a fixed order, from the header, whose offsets say
 * where the other records lie, to the lane product. Two readers share it: readWorking fills the
 * process-wide working records and a picture list and lowers the group count to the editor's,
 * while readStored fills a caller's MenuRecords and leaves them as stored. Neither rolls back
 * after a failure.
 */
#include "Crc16.h"
#include "Library.h"
#include "MenuFileFormat.h"
#include "RecordIo.h"
#include "RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The CRC covers the record without its first two bytes, where the CRC itself is stored; setCrc in
// the writer has to cover the same range.
template <typename Record> bool crcMatches(const Record& record, uint16_t crcField)
{
    return Utility_getCRC16(reinterpret_cast<const char*>(&record) + 2, sizeof(Record) - 2) == crcField;
}

// Reads one record at a file position. A position past the end of the file makes the read fail without a seek
// there, which a device would refuse with a warning of its own; a record the end cuts short is read as far as it
// goes, as before.
template <typename Record> bool readRecordAt(Record& record, uint32_t position, QIODevice& device)
{
    if (qint64(position) > device.size())
        return false;
    return device.seek(position) && Utility_fileReadRecord(&record, sizeof(Record), device);
}

// For failures that bring their own text. index stays -1 when no single product or image is
// concerned.
MenuReadResult failure(MenuReadFailure kind, QString message, int index = -1)
{
    return MenuReadResult::failed(std::move(message), kind, index);
}

const QString readFailed = QStringLiteral("File read failed. ");

// A record cut short or lying past the end of the file, and a header without a position the read needs.
MenuReadResult failure(MenuReadFailure kind, int index = -1)
{
    // Lists the kinds whose callers pass no text. Messages count from 1 and the result's index
    // from 0: slot 4 is told as product# 5 with index 4.
    switch (kind) {
    case MenuReadFailure::HeaderRead:
        return failure(kind, readFailed + QStringLiteral("The file is shorter than its 336-byte header."));
    case MenuReadFailure::NoConfig:
        return failure(kind, readFailed + QStringLiteral("The header gives no position for the configuration record."));
    case MenuReadFailure::ConfigRead:
        return failure(kind, readFailed + QStringLiteral("The configuration record lies outside the file."));
    case MenuReadFailure::ProductRead:
        return failure(kind,
                       readFailed + QStringLiteral("The record of product# %1 lies outside the file.").arg(index + 1),
                       index);
    case MenuReadFailure::ImageRead:
        return failure(
            kind, readFailed + QStringLiteral("The record of image# %1 lies outside the file.").arg(index + 1), index);
    case MenuReadFailure::NoGroups:
        return failure(kind, readFailed + QStringLiteral("The header gives no position for the groups record."));
    case MenuReadFailure::GroupsRead:
        return failure(kind, readFailed + QStringLiteral("The groups record lies outside the file."));
    case MenuReadFailure::LaneProductRead:
        return failure(kind, readFailed + QStringLiteral("The lane-product record lies outside the file."));
    default:
        return failure(kind, readFailed + QStringLiteral("The file could not be read."), index);
    }
}

// The reader's steps in their order, into the records given. Each picture record that passes its check
// goes to addIcon. The editor's read lowers the stored group count as it goes; a read that keeps the file's
// records as they are stored leaves it.
template <typename IconSink>
MenuReadResult readLibrary(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups, bool lowerGroupCount,
                           IconSink&& addIcon)
{
    LibraryHeader& header = library.header;

    if (!readRecordAt(header, 0, device))
        return failure(MenuReadFailure::HeaderRead);
    // The CRC comes before the revision, so a damaged header is told as damage and not as an
    // unknown revision. No offset is used until both have passed.
    if (!crcMatches(header, header.headerCrc))
        return failure(MenuReadFailure::HeaderCrc, readFailed + QStringLiteral("Header CRC error!"));
    if (header.fileRevision != 1)
        return failure(MenuReadFailure::UnknownRevision, readFailed + QStringLiteral("Unknown file revision!"));

    if (header.configOffset == 0)
        return failure(MenuReadFailure::NoConfig);
    if (!readRecordAt(library.config, header.configOffset, device))
        return failure(MenuReadFailure::ConfigRead);
    if (!crcMatches(library.config, library.config.configCrc))
        return failure(MenuReadFailure::ConfigCrc, readFailed + QStringLiteral("Configuration CRC error!"));

    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        // An offset of 0 means the file has no record for this slot. The slot is left untouched,
        // which after readStored's clearing means zero.
        if (header.productOffsets[slot] == 0)
            continue;
        Product& product = library.products[slot];
        if (!readRecordAt(product, header.productOffsets[slot], device))
            return failure(MenuReadFailure::ProductRead, slot);
        if (!crcMatches(product, product.recordCrc))
            return failure(MenuReadFailure::ProductCrc,
                           readFailed + QStringLiteral("Product# %1 CRC error!").arg(slot + 1), slot);
    }

    // The header has room for 40 image positions; a larger count cannot describe a sound file.
    if (library.config.imageCount > ZK4_MAX_IMAGES)
        return failure(MenuReadFailure::ImageListCorrupted, readFailed + QStringLiteral("Image list is corrupted"));
    // One buffer serves all pictures, so addIcon has to copy what it wants to keep before the next
    // read overwrites it.
    Icon icon;
    for (int k = 0; k < library.config.imageCount; ++k) {
        // A product may be absent, but imageCount promises this picture, so a missing position is
        // an error.
        if (header.imageOffsets[k] == 0)
            return failure(MenuReadFailure::ImageListCorrupted, readFailed + QStringLiteral("Image list is corrupted"),
                           k);
        if (!readRecordAt(icon, header.imageOffsets[k], device))
            return failure(MenuReadFailure::ImageRead, k);
        if (!crcMatches(icon, icon.recordCrc))
            return failure(MenuReadFailure::ImageCrc, readFailed + QStringLiteral("Image# %1 CRC error!").arg(k + 1),
                           k);
        // Called with k rising from 0 and none left out, so a sink that appends gets picture k at
        // index k.
        addIcon(k, icon);
    }

    if (header.groupsOffset == 0)
        return failure(MenuReadFailure::NoGroups);
    if (!readRecordAt(groups, header.groupsOffset, device))
        return failure(MenuReadFailure::GroupsRead);
    if (!crcMatches(groups, groups.recordCrc))
        return failure(MenuReadFailure::GroupsCrc, readFailed + QStringLiteral("Groups CRC error!"));
    // The record has eight group slots, the all-recipes group's included; the writer never stores more.
    if (groups.groupCount > ZK4_GROUP_SLOTS)
        return failure(MenuReadFailure::GroupListCorrupted, readFailed + QStringLiteral("Group list is corrupted"));
    // The CRC covers the stored count, so the count is lowered only after that check. A stored 4
    // becomes 3 user groups; a stored 0 stays 0.
    if (lowerGroupCount && groups.groupCount > 0)
        --groups.groupCount;

    // The lane product is optional: without a position the read is complete. It is read after the
    // groups although the writer puts it before them, as the offsets and not the file order lead
    // the read.
    if (header.laneProductOffset == 0)
        return MenuReadResult::success();
    if (!readRecordAt(library.laneProduct, header.laneProductOffset, device))
        return failure(MenuReadFailure::LaneProductRead);
    if (!crcMatches(library.laneProduct, library.laneProduct.recordCrc))
        return failure(MenuReadFailure::LaneProductCrc, readFailed + QStringLiteral("LaneProduct  CRC error!"));
    return MenuReadResult::success();
}

MenuReadResult readWorking(QIODevice& device, QList<PicturePixels>& pictures)
{
    // Appends to pictures without clearing it, so both callers empty the list first.
    return readLibrary(device, *ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), true,
                       [&pictures](int, const Icon& icon) { pictures.append(ZK4MenuFile_editorPicture(icon)); });
}

MenuReadResult readStored(QIODevice& device, MenuRecords& records)
{
    // Zeroed first, so that records left from an earlier file can't pass for this one's.
    ZK4MenuFile_clearRecords(records);
    ProductLibrary& library = records.library;
    MenuReadResult result = readLibrary(device, library, records.groups, false,
                                        [&library](int k, const Icon& icon) { library.icons[k] = icon; });
    // Set after a failed read too, and from the header alone: a slot with an offset counts as
    // present even if the read stopped before reaching its record.
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        records.productPresent[slot] = library.header.productOffsets[slot] != 0;
    records.lanePresent = library.header.laneProductOffset != 0;
    return result;
}

// When the file does not open, read is not called and destination stays as it is, so the callers
// clear theirs beforehand. The file closes when this returns.
template <typename Destination>
MenuReadResult readNamedFile(const QString& fileName, Destination& destination,
                             MenuReadResult (*read)(QIODevice&, Destination&))
{
    QFile file(fileName);
    const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file);
    if (!opened.ok)
        return MenuReadResult::from(opened, opened.failure == RegularFileOpen::NotRegular
                                                ? MenuReadFailure::NotRegularFile
                                                : MenuReadFailure::OpenFailed);
    return read(file, destination);
}

} // namespace

MenuReadResult ZK4MenuFile_read(QIODevice& device, QList<PicturePixels>& pictures)
{
    pictures.clear();
    return readWorking(device, pictures);
}

MenuReadResult ZK4MenuFile_readFile(const QString& fileName, QList<PicturePixels>& pictures)
{
    pictures.clear();
    return readNamedFile(fileName, pictures, readWorking);
}

PicturePixels ZK4MenuFile_editorPicture(const Icon& icon)
{
    PicturePixels pixels;
    // Clears bit 15 and keeps the other 15: 0xFFFF becomes 0x7FFF, and 0x8000 becomes 0.
    std::transform(std::begin(icon.pixels), std::end(icon.pixels), pixels.begin(),
                   [](uint16_t pixel) { return uint16_t(pixel & 0x7FFF); });
    return pixels;
}

MenuReadResult ZK4MenuFile_readRecords(QIODevice& device, MenuRecords& records)
{
    return readStored(device, records);
}

MenuReadResult ZK4MenuFile_readRecordsFile(const QString& fileName, MenuRecords& records)
{
    // readStored clears them too, but is not reached when the file does not open.
    ZK4MenuFile_clearRecords(records);
    return readNamedFile(fileName, records, readStored);
}

void ZK4MenuFile_clearRecords(MenuRecords& records)
{
    std::memset(&records.library, 0, sizeof records.library);
    std::memset(&records.groups, 0, sizeof records.groups);
    std::fill(std::begin(records.productPresent), std::end(records.productPresent), false);
    records.lanePresent = false;
}
