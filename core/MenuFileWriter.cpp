/*
 * Lays the records and pictures out as a menu file and saves it. writeRecords sends them to a
 * seekable device in file order, noting each position in the header as it goes. A save to a named
 * file builds the bytes in memory, lets a check refuse them, and only then commits them through
 * SafeFileWriter. The records passed in are changed on the way: they receive the header, the CRCs,
 * the picture count and the all-recipes name.
 */
#include "Crc16.h"
#include "Library.h"
#include "MenuFileFormat.h"
#include "RecordIo.h"

#include <QBuffer>
#include <QDir>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// The field lies in the two bytes left out, so storing the CRC does not change what it covers.
// Call this after the record's last change.
template <typename Record> void setCrc(Record& record, uint16_t& crcField)
{
    crcField = Utility_getCRC16(reinterpret_cast<const char*>(&record) + 2, sizeof(Record) - 2);
}

template <typename Record> bool writeRecord(const Record& record, QIODevice& device)
{
    return Utility_fileWriteRecord(&record, sizeof(Record), device);
}

bool writeImages(const QList<PicturePixels>& images, LibraryHeader& header, QIODevice& device)
{
    Icon icon = ZK4MenuFile_blankIcon();
    for (int k = 0; k < images.size(); ++k) {
        header.imageOffsets[k] = static_cast<uint32_t>(device.pos());
        std::copy(images[k].begin(), images[k].end(), std::begin(icon.pixels));
        setCrc(icon, icon.recordCrc);
        if (!writeRecord(icon, device))
            return false;
    }
    return true;
}

// The library's records in file order, header last: a file cut short keeps a zero header, which the
// reader refuses.
bool writeRecords(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups,
                  const QList<PicturePixels>& images)
{
    LibraryHeader& header = library.header;

    // Drops the offsets of an earlier read or write; after a menu with more pictures, the entries
    // past the new count would otherwise remain.
    std::memset(&header, 0, sizeof header);
    header.fileRevision = 1;
    // Leaves the first 336 bytes for the header, which can be completed only once every offset is
    // known.
    if (!device.seek(ZK4_CONFIG_POSITION))
        return false;
    header.configOffset = static_cast<uint32_t>(device.pos());
    // Fits the byte, since ZK4MenuFile_writeLibrary has refused more than 40 pictures.
    library.config.imageCount = static_cast<uint8_t>(images.size());
    setCrc(library.config, library.config.configCrc);
    if (!writeRecord(library.config, device))
        return false;

    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        Product& product = library.products[slot];
        header.productOffsets[slot] = static_cast<uint32_t>(device.pos());
        setCrc(product, product.recordCrc);
        if (!writeRecord(product, device))
            return false;
    }

    if (!writeImages(images, header, device))
        return false;

    header.laneProductOffset = static_cast<uint32_t>(device.pos());
    setCrc(library.laneProduct, library.laneProduct.recordCrc);
    if (!writeRecord(library.laneProduct, device))
        return false;

    header.groupsOffset = static_cast<uint32_t>(device.pos());
    // The file's count includes the all-recipes group, the editor's does not: 3 user groups are
    // stored as 4. Count and name have to be in place before the CRC is taken.
    ++groups.groupCount;
    ZK4Menus_setAllRecipesNameOf(groups);
    setCrc(groups, groups.recordCrc);
    const bool groupsWritten = writeRecord(groups, device);
    // Lowered before the result is looked at, so a failed write does not leave the count raised.
    // recordCrc keeps the value for the raised count.
    --groups.groupCount;
    if (!groupsWritten)
        return false;

    if (!device.seek(0))
        return false;
    setCrc(header, header.headerCrc);
    return writeRecord(header, device);
}

} // namespace

// Works out the positions that writeRecords takes from the device, so a change of file order has
// to be made in both. imageCount may be at most 40, the room in imageOffsets. With 0 pictures the
// lane product lies at 25952.
LibraryHeader ZK4MenuFile_writerHeader(int imageCount)
{
    LibraryHeader header{};
    header.fileRevision = 1;
    header.configOffset = ZK4_CONFIG_POSITION;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        header.productOffsets[slot] = ZK4_FIRST_PRODUCT_POSITION + uint32_t(sizeof(Product)) * uint32_t(slot);
    for (int k = 0; k < imageCount; ++k)
        header.imageOffsets[k] = ZK4_FIRST_IMAGE_POSITION + uint32_t(sizeof(Icon)) * uint32_t(k);
    header.groupsOffset = ZK4MenuFile_groupsPosition(imageCount);
    header.laneProductOffset = ZK4MenuFile_lanePosition(imageCount);
    return header;
}

Icon ZK4MenuFile_blankIcon()
{
    Icon icon{};
    icon.signature = 0x4D42;
    icon.fixed100 = 100;
    icon.width = ZK4_IMAGE_SIDE;
    icon.height = ZK4_IMAGE_SIDE;
    icon.rowBytes = 2 * ZK4_IMAGE_SIDE;
    icon.bitsPerPixel = 16;
    return icon;
}

MenuWriteResult ZK4MenuFile_writeLibrary(QIODevice& device, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const QList<PicturePixels>& images)
{
    // Refused before writeRecords is called, so neither the records nor the device have changed.
    if (images.size() > ZK4_MAX_IMAGES) {
        const QString text =
            QStringLiteral("Can not save file. Image list holds more than %1 images.").arg(ZK4_MAX_IMAGES);
        return MenuWriteResult::failed(text);
    }
    if (writeRecords(device, library, groups, images))
        return MenuWriteResult::success();
    return MenuWriteResult::failed(device.errorString());
}

MenuWriteResult ZK4MenuFile_write(QIODevice& device, const QList<PicturePixels>& images)
{
    return ZK4MenuFile_writeLibrary(device, *ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), images);
}

namespace {

// Built in memory first: the file then takes one write of whole bytes, whose failure errno describes.
template <typename Check>
MenuWriteResult writeFile(const QString& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                          const QList<PicturePixels>& images, Check check)
{
    SafeFileWriter file(fileName);
    // Opened before the build, since building changes the records: a file that can't be opened
    // leaves them as they were.
    if (!file.open())
        return file.result();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const MenuWriteResult built = ZK4MenuFile_writeLibrary(buffer, library, groups, images);
    if (!built.ok)
        return built;
    // Has to follow the build, as the read-back check compares with the header and CRCs just put
    // into the records. Nothing is committed yet when it refuses.
    if (const QString problem = check(buffer.data()); !problem.isEmpty())
        return MenuWriteResult::failedFor(problem + QStringLiteral(": ") + QDir::toNativeSeparators(fileName), problem);
    file.commit(buffer.data(), sizeof(LibraryHeader));
    return file.result();
}

template <typename Record> bool same(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// What the reader makes of the bytes, against the records they were written from: empty when it reads them back.
QString readBackProblem(const QByteArray& bytes, const ProductLibrary& library, const ProductGroups_Tag& groups)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto back = std::make_unique<MenuRecords>();
    // With 8 user groups the stored count is 9, more than the record's 8 slots, and the reader
    // refuses the bytes here.
    const MenuReadResult read = ZK4MenuFile_readRecords(buffer, *back);
    if (!read.ok)
        return QStringLiteral("not written, as the reader would refuse it: ") + read.cause;
    // groups is back at the editor's count while the reader kept the stored one, so a copy is
    // raised to match; its CRC already fits.
    ProductGroups_Tag stored = groups;
    ++stored.groupCount;
    const bool products = std::equal(std::begin(library.products), std::end(library.products),
                                     std::begin(back->library.products), same<Product>);
    if (!same(back->library.header, library.header) || !same(back->library.config, library.config) || !products ||
        !same(back->library.laneProduct, library.laneProduct) || !same(back->groups, stored))
        return QStringLiteral("not written, as the reader would read other records back");
    return {};
}

} // namespace

MenuWriteResult ZK4MenuFile_writeFile(const QString& fileName, const QList<PicturePixels>& images)
{
    return writeFile(fileName, *ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), images,
                     [](const QByteArray&) { return QString(); });
}

MenuWriteResult ZK4MenuFile_writeLibraryFile(const QString& fileName, ProductLibrary& library,
                                             ProductGroups_Tag& groups, const QList<PicturePixels>& images)
{
    return writeFile(fileName, library, groups, images,
                     [&](const QByteArray& bytes) { return readBackProblem(bytes, library, groups); });
}

int ZK4Menus_firstUnnamedGroup(const ProductGroups_Tag& groups, int language)
{
    // A language out of range gives the same 0 as a full set of names.
    if (language < 0 || language >= ZK4_LANGUAGE_COUNT)
        return 0;
    // Expects the editor's count, without the all-recipes group. The limit keeps a larger one
    // inside the user slots: a count of 9 checks slots 1 to 7.
    const int last = std::min<int>(groups.groupCount, ZK4_MAX_USER_GROUPS);
    for (int group = 1; group <= last; ++group)
        if (groups.names[language][group][0] == '\0')
            return group;
    return 0;
}
