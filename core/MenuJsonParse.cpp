/*
 * Reads the JSON text of a menu back into records, in two stages. DocumentBuilder takes the
 * parser's events and builds the document, refusing syntax errors, repeated keys and too deep
 * nesting with a line and column or a short reason. Then readDocument walks the document through
 * the read functions, which use one shared Reader to check each value's type, range and size
 * before storing it. The first refusal stops the walk, and its text, kept in the Reader, becomes
 * the result's message. Records are filled as the walk goes, so after a failure they may be partly
 * filled.
 */
#include "Library.h"
#include "MenuJson.h"
#include "MenuJsonFields.h"
#include "NameField.h"
#include "PictureCodec.h"
#include "RegularFile.h"
#include "TerminalText.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Keys come from the input text, so they are quoted before they go into a message.
QString keyName(const std::string& key)
{
    return ZK4Text_quoted(QString::fromStdString(key));
}

// Each check records the first refusal, with where it is, and answers false; callers stop at the first false.
class Reader
{
public:
    // Empty until the first refusal. ZK4MenuJson_parse returns it as the message.
    QString error;

    // Returns false in every case, so a check can end with "return fail(...)". Since a later call
    // does not replace the text, a caller may add a general refusal after a precise one: a product
    // slot of 300 keeps "does not fit its 8-bit field" although readProduct then calls fail again.
    bool fail(const QString& where, const QString& what)
    {
        if (error.isEmpty())
            error = where + QStringLiteral(": ") + what;
        return false;
    }

    // The object must be one, hold every required key and nothing outside required and optional.
    bool object(const MenuJson& value, const QString& where, std::initializer_list<const char*> required,
                std::initializer_list<const char*> optional = {})
    {
        if (!value.is_object())
            return fail(where, QStringLiteral("must be an object"));
        // Missing keys are looked for before unknown ones, so a misspelt required key is reported
        // as the missing one. Callers rely on this loop: they go on to index a const value with
        // [], which the library does not define for a key that is not there.
        for (const char* key : required)
            if (!value.contains(key))
                return fail(where, QStringLiteral("the key %1 is missing").arg(keyName(key)));
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            const auto known = [&key](std::initializer_list<const char*> keys) {
                return std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; });
            };
            if (!known(required) && !known(optional))
                return fail(where, QStringLiteral("%1 is not a key of this form").arg(keyName(key)));
        }
        return true;
    }

    // The size must match exactly, because callers index up to it without looking again.
    bool array(const MenuJson& value, const QString& where, std::size_t size)
    {
        if (!value.is_array())
            return fail(where, QStringLiteral("must be a list"));
        if (value.size() != size)
            return fail(where, QStringLiteral("must hold %1 entries, not %2").arg(size).arg(value.size()));
        return true;
    }

    // Takes whole numbers only: 5.0, "5" and true are refused. The limit comes from the field's
    // type, so for a uint8_t 255 is stored and 300 is refused rather than cut down to 44.
    template <typename Field> bool number(const MenuJson& value, const QString& where, Field& field)
    {
        // The library counts unsigned values as integers too, so the sign is looked at only for
        // values it holds as signed. A negative must stop here, as the conversion to uint64_t
        // below would turn it into a huge positive number.
        if (!value.is_number_integer() ||
            (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() < 0))
            return fail(where, QStringLiteral("must be a whole number from 0 to %1")
                                   .arg(std::uint64_t(std::numeric_limits<Field>::max())));
        const auto number = value.get<std::uint64_t>();
        if (number > std::numeric_limits<Field>::max())
            return fail(where, QStringLiteral("%1 does not fit its %2-bit field").arg(number).arg(8 * sizeof(Field)));
        field = Field(number);
        return true;
    }

    // Digits may be of either case. The text must be exactly twice the field's size, so a one-byte
    // field takes "0a" but not "a" or "000a".
    bool bytes(const MenuJson& value, const QString& where, void* field, std::size_t size)
    {
        if (!value.is_string())
            return fail(where, QStringLiteral("must be a string of hex digits"));
        const std::string& text = value.get_ref<const std::string&>();
        // isxdigit is undefined for negative values other than EOF, hence the cast for bytes above
        // 7f. The check on each character is needed because fromHex skips characters that are not
        // hex digits, which would leave fewer than the size bytes that memcpy copies.
        const bool isHex = std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)); });
        if (!isHex || text.size() != 2 * size)
            return fail(where, QStringLiteral("must be %1 bytes as %2 hex digits").arg(size).arg(2 * size));
        const QByteArray decoded = QByteArray::fromHex(QByteArray::fromStdString(text));
        std::memcpy(field, decoded.constData(), size);
        return true;
    }

    // A name as its text, which must fit the field with its NUL, or as the field's exact bytes.
    bool name(const MenuJson& value, const QString& where, char* field, std::size_t width)
    {
        // The order matters: object() proves that "hex" is there before value["hex"] is read.
        if (value.is_object())
            return object(value, where, {"hex"}) && bytes(value["hex"], where, field, width);
        if (!value.is_string())
            return fail(where, QStringLiteral("must be the name's text or an object with its \"hex\" bytes"));
        const std::string& text = value.get_ref<const std::string&>();
        // Code that reads the field as a C string would stop at such a NUL and lose the rest, so
        // names like this have to come as hex.
        if (text.find('\0') != std::string::npos)
            return fail(where, QStringLiteral("a name's text cannot hold U+0000; give the field's bytes as hex"));
        // The size is in UTF-8 bytes, not characters, and one byte is left for the NUL. In a field
        // 8 bytes wide, 7 letters fit, but 4 letters of two bytes each do not.
        if (text.size() >= width)
            return fail(where, QStringLiteral("%1 takes %2 bytes in UTF-8; the field holds %3 and its NUL")
                                   .arg(ZK4Text_quoted(QString::fromStdString(text)))
                                   .arg(text.size())
                                   .arg(width - 1));
        // Clearing the whole field supplies the closing NUL and keeps bytes of an earlier name
        // from remaining behind a shorter one.
        std::memset(field, 0, width);
        std::memcpy(field, text.data(), text.size());
        return true;
    }

    // Reads one name per language into fields that lie stride names apart. A product's names
    // follow each other, so its stride is 1. Group names are stored by language and then slot, so
    // one slot's names are ZK4_GROUP_SLOTS apart.
    template <std::size_t Width>
    bool names(const MenuJson& value, const QString& where, char (*fields)[Width], std::size_t stride)
    {
        std::vector<std::string> keys;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            keys.push_back(ZK4Menus_languageName(language).toStdString());
        if (!value.is_object())
            return fail(where, QStringLiteral("must be an object"));
        for (const auto& [key, member] : value.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return fail(where, QStringLiteral("%1 is not a language").arg(keyName(key)));
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            const QString at = where + u' ' + ZK4Menus_languageName(language);
            if (!value.contains(keys[language]))
                return fail(where, QStringLiteral("the name in %1 is missing").arg(keyName(keys[language])));
            if (!name(value[keys[language]], at, fields[language * stride], Width))
                return false;
        }
        return true;
    }
};

// Fills a fixed array of file positions from a list of exactly that length. Entries before a
// refused one have already been stored.
template <std::size_t Count>
bool positions(Reader& reader, const MenuJson& value, const QString& where, uint32_t (&offsets)[Count])
{
    if (!reader.array(value, where, Count))
        return false;
    for (std::size_t i = 0; i < Count; ++i) {
        uint32_t position = 0;
        if (!reader.number(value[i], where + u' ' + QString::number(i), position))
            return false;
        offsets[i] = position;
    }
    return true;
}

// The positions are checked only for type, range and count; they are not compared with the records
// read beside them.
bool readHeader(Reader& reader, const MenuJson& value, LibraryHeader& header)
{
    const QString where = QStringLiteral("header");
    if (!reader.object(
            value, where,
            {"fileRevision", "configOffset", "productOffsets", "imageOffsets", "groupsOffset", "laneProductOffset"}))
        return false;
    uint16_t revision = 0;
    uint32_t config = 0, groups = 0, lane = 0;
    // The four single numbers go into locals and are stored only after the whole chain has passed,
    // while the two arrays are filled as they are read.
    if (!reader.number(value["fileRevision"], where + QStringLiteral(" fileRevision"), revision) ||
        !reader.number(value["configOffset"], where + QStringLiteral(" configOffset"), config) ||
        !positions(reader, value["productOffsets"], where + QStringLiteral(" productOffsets"), header.productOffsets) ||
        !positions(reader, value["imageOffsets"], where + QStringLiteral(" imageOffsets"), header.imageOffsets) ||
        !reader.number(value["groupsOffset"], where + QStringLiteral(" groupsOffset"), groups) ||
        !reader.number(value["laneProductOffset"], where + QStringLiteral(" laneProductOffset"), lane))
        return false;
    header.fileRevision = revision;
    header.configOffset = config;
    header.groupsOffset = groups;
    header.laneProductOffset = lane;
    return true;
}

// Packed fields cannot be bound to a reference, so each number goes through a local first.
template <typename Field, typename Store>
bool numberField(Reader& reader, const MenuJson& object, const char* key, const QString& where, Store store)
{
    // store runs only after the number has passed, so a refused value leaves the field as it was.
    // The key must already be known to exist in object.
    Field value{};
    if (!reader.number(object[key], where + u' ' + QLatin1String(key), value))
        return false;
    store(value);
    return true;
}

// Reads the entry at index slot, which must carry the number slot + 1. The place in the list and
// the written number have to agree, so an entry that was moved, lost or doubled is noticed.
bool readProduct(Reader& reader, const MenuJson& value, int slot, Product& product, bool& present)
{
    const QString where = QStringLiteral("product %1").arg(slot + 1);
    if (!value.is_object())
        return reader.fail(where, QStringLiteral("must be an object"));
    uint8_t listed = 0;
    // The slot is read before the full key check, so that a shifted list is reported as such and
    // not as some other problem inside the product.
    if (!value.contains("slot") || !reader.number(value["slot"], where + QStringLiteral(" slot"), listed))
        return reader.fail(where, QStringLiteral("each product starts with its \"slot\" number"));
    if (listed != slot + 1)
        return reader.fail(QStringLiteral("products"),
                           QStringLiteral("entry %1 has slot %2; products are listed in slot order, 1 to 40")
                               .arg(slot + 1)
                               .arg(listed));
    // An absent product may hold nothing but its slot and the marker. Fields left beside "absent"
    // are refused, so no data is dropped without a word.
    if (value.contains("absent")) {
        present = false;
        if (!reader.object(value, where, {"slot", "absent"}))
            return false;
        // Only the boolean true matches; false, 1 and "true" are refused.
        return value["absent"] == true ||
               reader.fail(where + QStringLiteral(" absent"), QStringLiteral("must be true"));
    }
    present = true;
    if (!reader.object(value, where,
                       {"slot", "productSlot", "names", "reserved583", "holdTime", "cookTime", "cookTemp", "cookFlex",
                        "reserved591", "shakeTime1", "shakeTime2", "groupMask", "imageIndex", "enabled", "aifEnabled",
                        "reserved600"}))
        return false;
    // Pointers to members let one helper serve every field of a width, with numberField doing the
    // range check before the store.
    const auto byte = [&](const char* key, uint8_t Product::*field) {
        return numberField<uint8_t>(reader, value, key, where, [&](uint8_t v) { product.*field = v; });
    };
    const auto word = [&](const char* key, uint16_t Product::*field) {
        return numberField<uint16_t>(reader, value, key, where, [&](uint16_t v) { product.*field = v; });
    };
    // The chain stops at the first refusal, so the message names the first bad field in this
    // order. Fields before it are already stored.
    return byte("productSlot", &Product::productSlot) &&
           reader.names(value["names"], where + QStringLiteral(" names"), product.names, 1) &&
           reader.bytes(value["reserved583"], where + QStringLiteral(" reserved583"), &product.reserved583, 1) &&
           word("holdTime", &Product::holdTime) && word("cookTime", &Product::cookTime) &&
           word("cookTemp", &Product::cookTemp) && byte("cookFlex", &Product::cookFlex) &&
           reader.bytes(value["reserved591"], where + QStringLiteral(" reserved591"), &product.reserved591, 1) &&
           word("shakeTime1", &Product::shakeTime1) && word("shakeTime2", &Product::shakeTime2) &&
           byte("groupMask", &Product::groupMask) && byte("imageIndex", &Product::imageIndex) &&
           byte("enabled", &Product::enabled) && byte("aifEnabled", &Product::aifEnabled) &&
           reader.bytes(value["reserved600"], where + QStringLiteral(" reserved600"), product.reserved600,
                        sizeof product.reserved600);
}

// The writable counterpart of the dump's pixelBytes, so embedded bytes go back in the order in
// which they were written out.
char* pixelBytes(Icon& icon)
{
    return reinterpret_cast<char*>(&icon) + offsetof(Icon, pixels);
}

// Where the picture files a JSON names are found, and what decodes them.
struct PictureFiles
{
    // Both members are references, so a PictureFiles must not outlive the folder and codec it was
    // made from. ZK4MenuJson_parse makes one just for its call to readDocument.
    const QString& folder;
    const PictureCodec& codec;
};

bool readPictureFile(Reader& reader, const QString& where, const QString& path, const PictureFiles& files, Icon& icon)
{
    // filePath joins a relative name to the folder and returns an absolute one unchanged: "03.png"
    // in "menus" gives "menus/03.png".
    const QString fileName = QDir(files.folder).filePath(path);
    // A FIFO or a device could block the read or never end.
    QFile file(fileName);
    const QString printed = ZK4Text_quotedWhereNeeded(fileName);
    const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file);
    if (opened.failure == RegularFileOpen::NotRegular)
        return reader.fail(where, opened.message);
    if (!opened.ok)
        return reader.fail(where, printed + QStringLiteral(": ") + opened.cause);
    // The codec decodes into a local, so the icon's pixels change only after the whole picture has
    // been read.
    PicturePixels pixels;
    if (const QString problem = files.codec.readPicture(file, printed, pixels); !problem.isEmpty())
        return reader.fail(where, problem);
    std::copy(pixels.begin(), pixels.end(), std::begin(icon.pixels));
    return true;
}

bool readPicture(Reader& reader, const MenuJson& value, int index, const PictureFiles& files, Icon& icon)
{
    const QString where = QStringLiteral("picture %1").arg(index);
    // The presence of "pixels" chooses the form. An entry with both "pixels" and "file" is
    // refused, since "file" is then an unknown key, and one with neither is told that "file" is
    // missing. A value that is not an object falls through to the refusal in object().
    const bool embedded = value.is_object() && value.contains("pixels");
    if (!reader.object(value, where, {"index", embedded ? "pixels" : "file"},
                       embedded ? std::initializer_list<const char*>{"iconHeader"}
                                : std::initializer_list<const char*>{"sha256", "iconHeader"}))
        return false;
    uint8_t listed = 0;
    if (!reader.number(value["index"], where + QStringLiteral(" index"), listed))
        return false;
    // Pictures count from 0, unlike products, and each must stand at its own index.
    if (listed != index)
        return reader.fail(
            QStringLiteral("pictures"),
            QStringLiteral("entry %1 has index %2; pictures are listed in order from 0").arg(index).arg(listed));
    // The dump leaves out "iconHeader" when it equals the blank icon's, so starting from the blank
    // icon restores those bytes. A given header then overwrites just its own range. This must come
    // before the pixels are stored, or it would wipe them.
    icon = ZK4MenuFile_blankIcon();
    if (value.contains("iconHeader") &&
        !reader.bytes(value["iconHeader"], where + QStringLiteral(" iconHeader"),
                      reinterpret_cast<char*>(&icon) + zk4json::iconHeaderOffset, zk4json::iconHeaderSize))
        return false;
    if (embedded)
        return reader.bytes(value["pixels"], where + QStringLiteral(" pixels"), pixelBytes(icon), sizeof icon.pixels);
    if (value.contains("sha256") && !value["sha256"].is_string())
        return reader.fail(where + QStringLiteral(" sha256"), QStringLiteral("must be a string"));
    // With an empty name filePath would give the folder itself.
    if (!value["file"].is_string() || value["file"].get_ref<const std::string&>().empty())
        return reader.fail(where + QStringLiteral(" file"), QStringLiteral("must be the picture file's name"));
    return readPictureFile(reader, where, QString::fromStdString(value["file"].get<std::string>()), files, icon);
}

// Reads the group table back from its slot-by-slot form. The slots must be complete and in order,
// counted from 0.
bool readGroups(Reader& reader, const MenuJson& value, ProductGroups_Tag& groups)
{
    const QString where = QStringLiteral("groups");
    // The conditions depend on their order: object() proves that the keys exist before the next
    // two index them, and array() fixes the length that the loop below counts on.
    if (!reader.object(value, where, {"groupCount", "slots", "reserved2251"}) ||
        !numberField<uint8_t>(reader, value, "groupCount", where, [&](uint8_t v) { groups.groupCount = v; }) ||
        !reader.array(value["slots"], where + QStringLiteral(" slots"), ZK4_GROUP_SLOTS))
        return false;
    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot) {
        const MenuJson& entry = value["slots"][slot];
        const QString at = QStringLiteral("group %1").arg(slot);
        uint8_t listed = 0;
        if (!reader.object(entry, at, {"slot", "groupOn", "names"}) ||
            !reader.number(entry["slot"], at + QStringLiteral(" slot"), listed))
            return false;
        if (listed != slot)
            return reader.fail(where + QStringLiteral(" slots"),
                               QStringLiteral("entry %1 has slot %2; the eight slots are listed in order from 0")
                                   .arg(slot)
                                   .arg(listed));
        // The first name is language 0 of this slot. For slot 3, language 2 is then found 2 *
        // ZK4_GROUP_SLOTS names further on, which is names[2][3].
        if (!numberField<uint8_t>(reader, entry, "groupOn", at, [&](uint8_t v) { groups.groupOn[slot] = v; }) ||
            !reader.names(entry["names"], at + QStringLiteral(" names"), &groups.names[0][slot], ZK4_GROUP_SLOTS))
            return false;
    }
    return reader.bytes(value["reserved2251"], where + QStringLiteral(" reserved2251"), groups.reserved2251,
                        sizeof groups.reserved2251);
}

// Fills the records part by part. The number of pictures is settled early, because both the
// picture loop and a header made by the writer depend on it.
bool readDocument(Reader& reader, const MenuJson& document, const PictureFiles& files, MenuRecords& records)
{
    ProductLibrary& library = records.library;
    if (!reader.object(document, QStringLiteral("the JSON"),
                       {"format", "formatVersion", "config", "products", "pictures", "laneProduct", "groups"},
                       {"header"}))
        return false;
    // Comparing the JSON values directly also covers wrong types: a "formatVersion" of "1" is a
    // string, is not equal to the number and is refused.
    if (document["format"] != ZK4_MENU_JSON_FORMAT || document["formatVersion"] != ZK4_MENU_JSON_VERSION)
        return reader.fail(QStringLiteral("format"), QStringLiteral("this is not the JSON form of a menu file, "
                                                                    "version %1")
                                                         .arg(ZK4_MENU_JSON_VERSION));

    const MenuJson& config = document["config"];
    uint8_t imageCount = 0;
    // "imageCount" is optional, so a picture can be added to the list without also keeping a count
    // in step.
    if (!reader.object(config, QStringLiteral("config"), {"reserved339", "tempUnit"}, {"imageCount"}) ||
        !reader.bytes(config["reserved339"], QStringLiteral("config reserved339"), library.config.reserved339,
                      sizeof library.config.reserved339) ||
        !numberField<uint8_t>(reader, config, "tempUnit", QStringLiteral("config"),
                              [&](uint8_t v) { library.config.tempUnit = v; }))
        return false;

    const MenuJson& pictures = document["pictures"];
    if (!pictures.is_array())
        return reader.fail(QStringLiteral("pictures"), QStringLiteral("must be a list"));
    // This limit must stand before the count is narrowed to uint8_t and before the loop that
    // indexes the icons: 256 pictures would otherwise become a count of 0.
    if (pictures.size() > std::size_t(ZK4_MAX_IMAGES))
        return reader.fail(QStringLiteral("pictures"),
                           QStringLiteral("%1 pictures; a menu file holds at most 40").arg(pictures.size()));
    // If the number itself is refused, number() has already recorded why, and the mismatch text
    // here is ignored. Otherwise an "imageCount" of 12 beside 11 pictures gives "12 but 11
    // pictures".
    if (config.contains("imageCount") &&
        (!reader.number(config["imageCount"], QStringLiteral("config imageCount"), imageCount) ||
         imageCount != pictures.size()))
        return reader.fail(QStringLiteral("config imageCount"),
                           QStringLiteral("%1 but %2 pictures").arg(imageCount).arg(pictures.size()));
    // The length of the list is what counts, whether or not a count was given.
    library.config.imageCount = uint8_t(pictures.size());

    const MenuJson& products = document["products"];
    if (!reader.array(products, QStringLiteral("products"), ZK4_PRODUCT_COUNT))
        return false;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        if (!readProduct(reader, products[slot], slot, library.products[slot], records.productPresent[slot]))
            return false;
    for (int k = 0; k < library.config.imageCount; ++k)
        if (!readPicture(reader, pictures[k], k, files, library.icons[k]))
            return false;

    const MenuJson& lane = document["laneProduct"];
    // Anything but an object with "absent" is taken as present. A list or a string therefore ends
    // in the second branch, where object() refuses it.
    records.lanePresent = !(lane.is_object() && lane.contains("absent"));
    if (!records.lanePresent) {
        if (!reader.object(lane, QStringLiteral("laneProduct"), {"absent"}))
            return false;
        if (lane["absent"] != true)
            return reader.fail(QStringLiteral("laneProduct absent"), QStringLiteral("must be true"));
    } else if (!reader.object(lane, QStringLiteral("laneProduct"), {"laneData"}) ||
               !reader.bytes(lane["laneData"], QStringLiteral("laneProduct laneData"), library.laneProduct.laneData,
                             sizeof library.laneProduct.laneData)) {
        return false;
    }

    if (!readGroups(reader, document["groups"], records.groups))
        return false;
    if (document.contains("header"))
        return readHeader(reader, document["header"], library.header);
    // Without a header the positions follow from the number of pictures, so the count must be set
    // by now.
    library.header = ZK4MenuFile_writerHeader(library.config.imageCount);
    return true;
}

// The document built from the parser's events. The DOM parser would let a repeated key replace the first
// silently, and its callback, the other way to see one, rescans the parent at every object's end, which makes
// a long list of objects cost the square of its length. Here each object's keys are sorted once when it ends.
class DocumentBuilder
{
public:
    // The text is kept by reference for working out line and column, so it must outlive the
    // builder.
    explicit DocumentBuilder(const QByteArray& json) : json(json) {}

    // Complete only if the parse returned true. Pointers into it are held while parsing, so the
    // builder must stay where it is until then.
    MenuJson document;
    // Set before every false this builder returns, since a false stops the parser and the caller
    // has only this text to show.
    QString error;

    // In this and the other value events add() returns the address of the stored value, which is
    // not null, so they let the parser go on.
    bool null() { return add(nullptr) != nullptr; }
    bool boolean(bool value) { return add(value) != nullptr; }
    bool number_integer(MenuJson::number_integer_t value) { return add(value) != nullptr; }
    bool number_unsigned(MenuJson::number_unsigned_t value) { return add(value) != nullptr; }
    bool number_float(MenuJson::number_float_t value, const MenuJson::string_t&) { return add(value) != nullptr; }
    bool string(MenuJson::string_t& value) { return add(std::move(value)) != nullptr; }
    bool binary(MenuJson::binary_t& value) { return add(MenuJson::binary(std::move(value))) != nullptr; }

    // The parser's size argument is not used; an object or list grows as its members arrive.
    bool start_object(std::size_t) { return open(MenuJson::object()); }
    bool start_array(std::size_t) { return open(MenuJson::array()); }

    bool key(MenuJson::string_t& key)
    {
        // Straight onto the members: the ordered object's own insertion looks for the key first, one by one.
        auto& members = static_cast<MenuJson::object_t::Container&>(containers.back()->get_ref<MenuJson::object_t&>());
        // The null is a placeholder that the next value event replaces through member. The address
        // is taken after the insertion because growing the container can move its members.
        // Repeated keys do get in here and are caught in end_object.
        members.emplace_back(std::move(key), nullptr);
        member = &members.back().second;
        return true;
    }

    bool end_object()
    {
        // The reference stays good after pop_back, which removes only the pointer from the stack
        // and not the object itself.
        const auto& members = containers.back()->get_ref<const MenuJson::object_t&>();
        containers.pop_back();
        // Views avoid copying the keys. They point into the members, which do not change while
        // this function runs.
        std::vector<std::string_view> keys;
        keys.reserve(members.size());
        for (const auto& [key, value] : members)
            keys.emplace_back(key);
        // Sorting puts equal keys side by side: "a", "b", "a" becomes "a", "a", "b", and
        // adjacent_find stops at the first pair. The members themselves keep their order.
        std::sort(keys.begin(), keys.end());
        const auto repeated = std::adjacent_find(keys.begin(), keys.end());
        if (repeated == keys.end())
            return true;
        error = QStringLiteral("the key %1 is given twice in one object").arg(keyName(std::string(*repeated)));
        return false;
    }

    bool end_array()
    {
        containers.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const MenuJson::exception& e)
    {
        // The parser's text begins with its tag in brackets and, mostly, its own count of the place; a number
        // too large for a double comes without one, and with every digit.
        QString reason = QString::fromUtf8(e.what());
        // If there is no bracket, indexOf gives -1 and the whole text is kept.
        reason = reason.mid(reason.indexOf(u']') + 1).trimmed();
        if (reason.startsWith(QStringLiteral("parse error")))
            reason = reason.mid(reason.indexOf(QStringLiteral(": ")) + 2);
        // The parser's message can quote bytes of the input, so it is made fit for a terminal
        // before it is shown.
        reason = ZK4Text_terminalSafe(reason);
        if (e.id == numberOverflow) {
            reason = QStringLiteral("a number too large to be read");
            // The position is that of the number's last byte. A token of 5 bytes ending at byte 12
            // begins at 12 - 4 = 8. The size check keeps the unsigned subtraction from wrapping.
            if (!token.empty() && token.size() <= position)
                position -= token.size() - 1; // where the number begins
        }
        if (reason.size() > longestReason)
            reason = reason.left(longestReason) + u'…';
        error = place(position) + QStringLiteral(": ") + reason;
        return false;
    }

private:
    // The form nests five deep; a deeper document is not one, and a limit keeps the parse's own stack small.
    static constexpr std::size_t deepest = 64;
    // The id the JSON library gives its exception for a number that a double cannot hold.
    static constexpr int numberOverflow = 406;
    // Counted in QString units, without the ellipsis added after the cut.
    static constexpr qsizetype longestReason = 160;

    // Puts a value where the document expects the next one: at the root if nothing is open, at the
    // end of an open list, or into the member that key() prepared. The returned address is where
    // the value now lives, and open() keeps it for containers.
    MenuJson* add(MenuJson value)
    {
        if (containers.empty()) {
            document = std::move(value);
            return &document;
        }
        MenuJson& container = *containers.back();
        if (container.is_array()) {
            auto& entries = container.get_ref<MenuJson::array_t&>();
            entries.push_back(std::move(value));
            return &entries.back();
        }
        *member = std::move(value);
        return member;
    }

    // The containers on the way down are never touched while a deeper one is open, so the pointers to them hold.
    bool open(MenuJson container)
    {
        // The check comes before the push, so 64 open levels are accepted and the 65th is refused.
        if (containers.size() >= deepest) {
            error = QStringLiteral("lists and objects nested more than %1 deep").arg(deepest);
            return false;
        }
        // The container is first placed in its parent and then remembered by its final address, so
        // later events fill it in place and nothing has to be copied back when it ends.
        containers.push_back(add(std::move(container)));
        return true;
    }

    // "line 3, column 7" of the byte the parser stopped at: position counts the bytes read, that one included.
    QString place(std::size_t position) const
    {
        // Takes the bytes before the one at fault. The bounds cover a position of 0 and one past
        // the end, as when the text breaks off.
        const QByteArrayView read = QByteArrayView(json).first(
            qsizetype(std::min<std::size_t>(position > 0 ? position - 1 : 0, std::size_t(json.size()))));
        const qsizetype lineStart = read.lastIndexOf('\n') + 1;
        return QStringLiteral("line %1, column %2").arg(read.count('\n') + 1).arg(read.size() - lineStart + 1);
    }

    const QByteArray& json;
    // The open objects and lists from the root down to the innermost, as pointers into document.
    std::vector<MenuJson*> containers;
    // Where the next value of the innermost object goes. key() sets it anew for each member, so it
    // does not matter that a nested object has moved it in between.
    MenuJson* member = nullptr;
};

} // namespace

MenuTextResult ZK4MenuJson_parse(const QByteArray& json, const QString& folder, const PictureCodec& codec,
                                 MenuRecords& records)
{
    // Clearing first keeps anything from an earlier use of records out of the result.
    ZK4MenuFile_clearRecords(records);
    DocumentBuilder builder(json);
    // Syntax and repeated keys are settled for the whole text before any record is read, so such
    // an error is reported ahead of a wrong value that stands earlier in the text.
    if (!MenuJson::sax_parse(json.cbegin(), json.cend(), &builder))
        return MenuTextResult::failed(QStringLiteral("the JSON: ") + builder.error);
    Reader reader;
    if (!readDocument(reader, builder.document, {folder, codec}, records))
        return MenuTextResult::failed(reader.error);
    return MenuTextResult::success();
}
