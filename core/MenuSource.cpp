#include "MenuSource.h"

#include "Library.h"
#include "MenuJson.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstddef>

namespace {

// JSON text holds no control character but tab, line feed and carriage return, even inside its strings; a
// menu file's header is mostly small numbers, full of zero bytes. The start of the file tells them apart.
bool holdsBinary(QByteArrayView start)
{
    return std::any_of(start.begin(), start.end(), [](char c) {
        const auto byte = uchar(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
}

constexpr qsizetype sniffedBytes = 4096;

MenuSourceResult failed(const QString& fileName, const QString& cause)
{
    return MenuSourceResult::failedFor(cause + QStringLiteral(": ") + QDir::toNativeSeparators(fileName), cause);
}

} // namespace

MenuSourceResult ZK4MenuSource_read(const QString& fileName, const PictureCodec& codec, MenuRecords& records)
{
    // Each read clears the records first; so does a file that cannot be opened.
    QFile file(fileName);
    if (const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file); !opened.ok) {
        ZK4MenuFile_clearRecords(records);
        return MenuSourceResult::from(opened);
    }
    const MenuReadResult read = ZK4MenuFile_readRecords(file, records);
    if (read.ok)
        return MenuSourceResult::success();
    // A header whose CRC matches makes it a menu file, whatever fails after it.
    if (read.failure != MenuReadFailure::HeaderRead && read.failure != MenuReadFailure::HeaderCrc)
        return MenuSourceResult::from(read);
    if (!file.seek(0))
        return failed(fileName, file.errorString());
    if (holdsBinary(file.peek(sniffedBytes)))
        return MenuSourceResult::from(read);
    if (file.size() > ZK4_MENU_JSON_MAX_BYTES)
        return failed(fileName, QStringLiteral("the file is %1 bytes, too large for the JSON form of a menu (at "
                                               "most %2 bytes) and no menu file")
                                    .arg(file.size())
                                    .arg(ZK4_MENU_JSON_MAX_BYTES));
    const QByteArray json = file.read(ZK4_MENU_JSON_MAX_BYTES);
    if (file.error() != QFileDevice::NoError)
        return failed(fileName, file.errorString());
    const MenuTextResult parsed = ZK4MenuJson_parse(json, QFileInfo(fileName).absolutePath(), codec, records);
    return parsed.ok ? MenuSourceResult::success() : failed(fileName, parsed.cause);
}

void ZK4MenuSource_editorRecords(const MenuRecords& records, ProductLibrary& library, ProductGroups_Tag& groups,
                                 QList<PicturePixels>& pictures)
{
    ZK4Menus_makeDefaultLibrary(library, groups);
    library.header = records.library.header;
    library.config = records.library.config;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        if (records.productPresent[slot])
            library.products[slot] = records.library.products[slot];
    if (records.lanePresent)
        library.laneProduct = records.library.laneProduct;
    groups = records.groups;
    if (groups.groupCount > 0)
        --groups.groupCount;
    pictures.clear();
    for (int k = 0; k < std::min<int>(records.library.config.imageCount, ZK4_MAX_IMAGES); ++k)
        pictures.append(ZK4MenuFile_editorPicture(records.library.icons[k]));
}
