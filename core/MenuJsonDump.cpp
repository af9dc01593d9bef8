/*
 * Turns menu records into indented JSON text. ZK4MenuJson_dump makes the picture folder if one is
 * given, then builds one ordered document from the parts that the helpers return for the header,
 * products, pictures and groups, and serialises it at the end. Plain numbers are written as
 * numbers, and reserved bytes, lane data and names that are not plain text as hex digits. The
 * picture step can also write a PNG file and so can fail; its failure ends the dump before the
 * caller's string is touched.
 */
#include "Library.h"
#include "MenuJson.h"
#include "MenuJsonFields.h"
#include "NameField.h"
#include "PictureCodec.h"
#include "SafeFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <cstddef>

namespace {

// fromRawData wraps the caller's memory without copying it, which is enough here because toHex
// makes its own copy before the expression ends. Two digits come out per byte, so the bytes 0a ff
// give "0aff".
std::string hex(const void* data, std::size_t size)
{
    return QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size)).toHex().toStdString();
}

// The plain check has to come first: std::string(field) reads on until it meets a NUL, and the
// final dump throws on text that is not valid UTF-8. Any other field is kept byte for byte across
// its full width, as an object with a "hex" key, which Reader::name accepts in place of the text.
MenuJson nameJson(const char* field, std::size_t width)
{
    if (Utility_isPlainNameField(field, width))
        return std::string(field);
    return MenuJson{{"hex", hex(field, width)}};
}

template <std::size_t Count> MenuJson positions(const uint32_t (&offsets)[Count])
{
    MenuJson list = MenuJson::array();
    for (std::size_t i = 0; i < Count; ++i)
        list.push_back(offsets[i]);
    return list;
}

MenuJson headerJson(const LibraryHeader& header)
{
    return {
        {"fileRevision", header.fileRevision},
        {"configOffset", header.configOffset},
        {"productOffsets", positions(header.productOffsets)},
        {"imageOffsets", positions(header.imageOffsets)},
        {"groupsOffset", header.groupsOffset},
        {"laneProductOffset", header.laneProductOffset},
    };
}

// The slot is counted from 1 in the JSON, so array index 4 is written as slot 5, and readProduct
// expects that same shift. An absent product gives only its slot and the marker, which keeps the
// list at one entry per slot.
MenuJson productJson(const Product& product, int slot, bool present)
{
    if (!present)
        return {{"slot", slot + 1}, {"absent", true}};
    MenuJson names = MenuJson::object();
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        names[ZK4Menus_languageName(language).toStdString()] = nameJson(product.names[language], ZK4_PRODUCT_NAME_SIZE);
    return {
        {"slot", slot + 1},
        {"productSlot", product.productSlot},
        {"names", names},
        {"reserved583", hex(&product.reserved583, 1)},
        {"holdTime", product.holdTime},
        {"cookTime", product.cookTime},
        {"cookTemp", product.cookTemp},
        {"cookFlex", product.cookFlex},
        {"reserved591", hex(&product.reserved591, 1)},
        {"shakeTime1", product.shakeTime1},
        {"shakeTime2", product.shakeTime2},
        {"groupMask", product.groupMask},
        {"imageIndex", product.imageIndex},
        {"enabled", product.enabled},
        {"aifEnabled", product.aifEnabled},
        {"reserved600", hex(product.reserved600, sizeof product.reserved600)},
    };
}

// Gives the pixels as the raw bytes of the record, since both the hex text and the hash are taken
// over bytes in stored order and not over pixel values.
const char* pixelBytes(const Icon& icon)
{
    return reinterpret_cast<const char*>(&icon) + offsetof(Icon, pixels);
}

// Fills picture with either the embedded pixels or the file's name and hash. On failure picture is
// incomplete, and the caller drops it.
MenuTextResult pictureJson(const Icon& icon, int index, const QString& folder, const PictureCodec& codec,
                           MenuJson& picture)
{
    picture = {{"index", index}};
    if (folder.isEmpty()) {
        picture["pixels"] = hex(pixelBytes(icon), sizeof icon.pixels);
    } else {
        // With folder "out" and index 3 this is "out/03.png". The same string goes into the JSON,
        // so a relative folder must resolve from the folder later given to ZK4MenuJson_parse.
        const QString fileName = QDir(folder).filePath(zk4json::pictureFileName(index));
        PicturePixels picturePixels;
        std::copy(std::begin(icon.pixels), std::end(icon.pixels), picturePixels.begin());
        QByteArray png;
        // The picture is encoded in memory before the file is opened, so an encoding failure
        // leaves a file already at that name alone.
        if (const QString problem = codec.writePng(picturePixels, png); !problem.isEmpty())
            return MenuTextResult::failed(QStringLiteral("picture %1: %2: %3").arg(index).arg(fileName, problem));
        // The folder is the program's to fill: a link planted at a picture's name is replaced, not written through.
        SafeFileWriter file(fileName, LinkAtTarget::Replace);
        // A failed open skips the commit, and the one look at result() below covers both steps.
        if (file.open())
            file.commit(png, 0);
        if (!file.result().ok)
            return MenuTextResult::failed(QStringLiteral("picture %1: %2").arg(index).arg(file.result().message));
        // The hash covers the stored pixels and not the PNG, so it stays the same if the same
        // pixels are encoded into different PNG bytes.
        const QByteArray pixels = QByteArray::fromRawData(pixelBytes(icon), sizeof icon.pixels);
        picture["file"] = fileName.toStdString();
        picture["sha256"] = QCryptographicHash::hash(pixels, QCryptographicHash::Sha256).toHex().toStdString();
    }
    // Only a file written elsewhere has other values in the fixed fields; the writer always stores its own.
    if (!zk4json::hasWriterIconHeader(icon))
        picture["iconHeader"] =
            hex(reinterpret_cast<const char*>(&icon) + zk4json::iconHeaderOffset, zk4json::iconHeaderSize);
    return MenuTextResult::success();
}

// The record keeps group names by language first and slot second; the JSON turns this round so
// that each slot's names stand together.
MenuJson groupsJson(const ProductGroups_Tag& groups)
{
    MenuJson slotList = MenuJson::array();
    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot) {
        MenuJson names = MenuJson::object();
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            names[ZK4Menus_languageName(language).toStdString()] =
                nameJson(groups.names[language][slot], ZK4_GROUP_NAME_SIZE);
        slotList.push_back({{"slot", slot}, {"groupOn", groups.groupOn[slot]}, {"names", names}});
    }
    return {
        {"groupCount", groups.groupCount},
        {"slots", slotList},
        {"reserved2251", hex(groups.reserved2251, sizeof groups.reserved2251)},
    };
}

} // namespace

MenuTextResult ZK4MenuJson_dump(const MenuRecords& records, const QString& pictureFolder, const PictureCodec& codec,
                                std::string& json)
{
    const ProductLibrary& library = records.library;
    // mkpath also makes missing parent folders and succeeds if the folder is already there.
    if (!pictureFolder.isEmpty() && !QDir().mkpath(pictureFolder))
        return MenuTextResult::failed(QStringLiteral("%1: the folder could not be made").arg(pictureFolder));

    MenuJson products = MenuJson::array();
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        products.push_back(productJson(library.products[slot], slot, records.productPresent[slot]));

    MenuJson pictures = MenuJson::array();
    // The count comes from the records and may exceed the limit, so it is capped before it is used
    // to index the icons.
    const int imageCount = std::min<int>(library.config.imageCount, ZK4_MAX_IMAGES);
    for (int k = 0; k < imageCount; ++k) {
        MenuJson picture;
        const MenuTextResult written = pictureJson(library.icons[k], k, pictureFolder, codec, picture);
        if (!written.ok)
            return written;
        pictures.push_back(std::move(picture));
    }

    // The lane product is either the absent marker or its data, never both, which is how
    // readDocument tells the two apart.
    MenuJson lane = MenuJson{{"absent", true}};
    if (records.lanePresent)
        lane = {{"laneData", hex(library.laneProduct.laneData, sizeof library.laneProduct.laneData)}};

    const MenuJson document = {
        {"format", ZK4_MENU_JSON_FORMAT},
        {"formatVersion", ZK4_MENU_JSON_VERSION},
        {"header", headerJson(library.header)},
        {"config",
         {{"imageCount", library.config.imageCount},
          {"reserved339", hex(library.config.reserved339, sizeof library.config.reserved339)},
          {"tempUnit", library.config.tempUnit}}},
        {"products", products},
        {"pictures", pictures},
        {"laneProduct", lane},
        {"groups", groupsJson(records.groups)},
    };
    // json is assigned only here, after every step that can return a failure.
    json = document.dump(2) + '\n';
    return MenuTextResult::success();
}
