// The JSON form: every stored byte survives dump and build, the form reads as a person reads the records, and
// what cannot be laid out is refused with where it is.
#include "Crc16.h"
#include "MenuTextFixture.h"
#include "PixelFormat.h"
#include "RandomLibrary.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>

namespace {

// For libraries with contents that the rules would refuse although they can be stored and must
// survive the round trip.
MenuBuildOptions noRules()
{
    MenuBuildOptions options;
    options.rules = false;
    return options;
}

// Keeps a random editor-like library within what the rules accept, so that the build may hold it to them.
void withinRules(int pictures)
{
    // Index 17 with 5 pictures becomes 2. Having no pictures is handled apart, as the remainder of
    // a division by zero is undefined. This edits the working library, so it belongs after the
    // library is made and before it is written.
    for (Product& product : ZK4Menus_getProductsMenu()->products)
        product.imageIndex = uint8_t(pictures == 0 ? 0 : product.imageIndex % pictures);
}

TEST(MenuJson, RandomLibrariesComeBackByteForByteThroughTheText)
{
    for (quint32 seed = 1; seed <= 30; ++seed) {
        // The seed fixes the library, the oddities and the pictures, which are all drawn from this
        // one generator in turn. Changing the order of the calls changes what each seed tests.
        QRandomGenerator random(seed);
        randomLibrary(random);
        const bool odd = seed % 2 == 0;
        if (odd)
            randomOddities(random);
        const QList<QImage> pictures = randomPictures(random);
        if (!odd)
            withinRules(int(pictures.size()));
        const QByteArray file = writeToBytes(pictures);
        ASSERT_FALSE(file.isEmpty());
        // Seeds with oddities are built without the rules. The others are built with the default
        // options, so the rules must also accept an ordinary library.
        EXPECT_EQ(throughText(file, odd ? noRules() : MenuBuildOptions{}), file) << "seed " << seed;
    }
}

TEST(MenuJson, PicturesAsPngFilesComeBackByteForByte)
{
    QTemporaryDir dir;
    QRandomGenerator random(7);
    randomLibrary(random);
    const QList<QImage> pictures = randomPictures(random);
    withinRules(int(pictures.size()));
    const QByteArray file = writeToBytes(pictures);
    // Given a folder, the pictures travel as PNG files instead of hex, and the stored pixel bytes
    // must still come back exactly.
    EXPECT_EQ(throughText(file, {}, dir.filePath("pictures")), file);
}

TEST(MenuJson, TheBuiltInLibraryBuildsWithItsUntypableNamesAsNotes)
{
    const QByteArray file = defaultMenuBytes();
    const auto records = recordsFromBytes(file);
    MenuTextResult parsed;
    const auto back = parseJson(dumpRecords(*records), parsed);
    ASSERT_TRUE(parsed.ok) << parsed.message.toStdString();
    MenuBuildResult built;
    // The file must be the same to the byte even though notes are given: a note reports a name, it
    // does not change it.
    EXPECT_EQ(buildBytes(*back, {}, built), file);
    EXPECT_TRUE(built.refusals.isEmpty());
    // Its six names no one could type are its own, so they are notes and nothing is a warning.
    EXPECT_TRUE(built.warnings.isEmpty()) << built.warnings.join("\n").toStdString();
    // A name that cannot be shown would be a warning if it were the user's own. Counting the notes
    // catches a built-in name that starts or stops being reported.
    EXPECT_EQ(built.notes.size(), 6) << built.notes.join("\n").toStdString();
    // Slot 0's French Canadian name holds a tab.
    EXPECT_TRUE(std::any_of(built.notes.cbegin(), built.notes.cend(), [](const QString& line) {
        // Messages count products from 1, so slot 0 is product 1. The name itself, with its tab,
        // stands between the two parts compared.
        return line.startsWith("product 1 name (FrenchCanadian): \"") &&
               line.endsWith("\": U+0009 cannot be shown by the controller");
    })) << built.notes.join("\n").toStdString();
}

// The default file with the record of product 1 moved to the end of the file, and the header saying so.
QByteArray withFirstProductAtTheEnd()
{
    QByteArray file = defaultMenuBytes();
    const QByteArray product = file.mid(ZK4_FIRST_PRODUCT_POSITION, sizeof(Product));
    // The size is taken before the append, so it is the position where the moved record will
    // begin: 156072.
    const auto end = uint32_t(file.size());
    file.append(product);
    // The old place is overwritten so that a reader which ignores the header's offset gets wrong
    // bytes instead of a good copy. The moved record takes its own CRC along unchanged.
    file.replace(ZK4_FIRST_PRODUCT_POSITION, sizeof(Product), QByteArray(sizeof(Product), '\x5A'));
    writeAt<uint32_t>(file, offsetof(LibraryHeader, productOffsets), end);
    // Done last, because the header's CRC covers the offset written just above.
    writeAt<uint16_t>(file, 0, Utility_getCRC16(file.constData() + 2, sizeof(LibraryHeader) - 2));
    return file;
}

TEST(MenuJson, ASoundFileLaidOutOtherwiseGetsTheSameRecordsInTheWritersLayout)
{
    const QByteArray moved = withFirstProductAtTheEnd();
    ASSERT_TRUE(recordsFromBytes(moved));
    // The text holds the records and not the gap, so the build puts product 1 back at 352 and the
    // 640 extra bytes at the end are gone.
    EXPECT_EQ(throughText(moved), defaultMenuBytes());
}

TEST(MenuJson, FilesThatDifferAnywhereGiveDifferentText)
{
    const QByteArray sound = defaultMenuBytes();
    const std::string soundText = dumpRecords(*recordsFromBytes(sound));
    const auto products = offsetof(ProductLibrary, products);
    // These are differences that a readable form could easily drop: one pixel, a byte behind the
    // end of a name, and the two lowest group counts. The working count is one less than the
    // stored one, so a form that stopped at zero would print a stored 0 and a stored 1 alike.
    const struct
    {
        const char* what;
        qsizetype at;
        char byte;
        qsizetype crcAt;
        qsizetype recordSize;
    } cases[] = {
        {"a picture pixel", ZK4_FIRST_IMAGE_POSITION + offsetof(Icon, pixels) + 600, '\x11', ZK4_FIRST_IMAGE_POSITION,
         sizeof(Icon)},
        {"a byte after a name's NUL", qsizetype(products + offsetof(Product, names) + 50), 'X', qsizetype(products),
         sizeof(Product)},
        {"a stored group count of 0", ZK4MenuFile_groupsPosition(13) + 2, '\0', ZK4MenuFile_groupsPosition(13),
         sizeof(ProductGroups_Tag)},
        {"a stored group count of 1", ZK4MenuFile_groupsPosition(13) + 2, '\1', ZK4MenuFile_groupsPosition(13),
         sizeof(ProductGroups_Tag)},
    };
    std::vector<std::string> texts{soundText};
    for (const auto& c : cases) {
        QByteArray file = sound;
        file[c.at] = c.byte;
        // Each of these records starts with its two-byte CRC over the rest, hence the + 2 and the
        // - 2. It is made to match again, so the files compared are sound ones with different
        // content.
        writeAt<uint16_t>(file, c.crcAt, Utility_getCRC16(file.constData() + c.crcAt + 2, uint16_t(c.recordSize - 2)));
        const auto records = recordsFromBytes(file);
        ASSERT_TRUE(records) << c.what;
        const std::string text = dumpRecords(*records);
        // Compared with the sound text and with the text of each earlier case, so two changes that
        // gave the same text would be found as well.
        for (const std::string& other : texts)
            EXPECT_NE(text, other) << c.what;
        texts.push_back(text);
    }
}

TEST(MenuJson, KeysComeInTheOrderTheRecordsAreRead)
{
    // The order checked below survives parsing because Json keeps keys as they come. A type that
    // sorts its keys would put "config" before "format".
    const Json json = Json::parse(dumpRecords(*recordsFromBytes(defaultMenuBytes())));
    std::vector<std::string> top;
    for (const auto& [key, value] : json.items())
        top.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"format", "formatVersion", "header", "config", "products", "pictures",
                                             "laneProduct", "groups"}));
    std::vector<std::string> languages;
    for (const auto& [key, value] : json["products"][0]["names"].items())
        languages.push_back(key);
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "French", "FrenchCanadian", "Spanish", "Portuguese",
                                                   "German", "Korean", "Russian", "Italian", "Katakana"}));
    ASSERT_EQ(json["products"].size(), 40u);
    // "slot" must be the first key of each product, and it counts from 1 while the array index
    // counts from 0.
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_EQ(json["products"][slot].begin().key() + "=" + json["products"][slot]["slot"].dump(),
                  "slot=" + std::to_string(slot + 1));
    EXPECT_EQ(json["products"][0]["cookTemp"], 335);
    // The form shows the count as the file stores it, 4, and not the working count of 3.
    EXPECT_EQ(json["groups"]["groupCount"], 4);
    EXPECT_EQ(json["groups"]["slots"][2]["names"]["English"], "LUNCH");
    EXPECT_EQ(json["header"]["laneProductOffset"], 153586);
}

TEST(MenuJson, ANameThatIsNotExactlyItsTextIsItsFieldInHex)
{
    auto records = recordsFromBytes(defaultMenuBytes());
    char* field = records->library.products[0].names[0];
    // This byte lies behind the NUL, so the name reads the same as text but its field does not.
    // Giving the text alone would lose the Z.
    field[40] = 'Z';
    const Json json = Json::parse(dumpRecords(*records));
    const std::string hex = json["products"][0]["names"]["English"]["hex"];
    // The hex covers the whole field, 57 bytes of text and the NUL, so the build can restore it
    // without knowing where the name ends.
    EXPECT_EQ(hex, QByteArray(field, ZK4_PRODUCT_NAME_SIZE).toHex().toStdString());
    // The choice between text and hex is made for each name, not for the whole product.
    EXPECT_TRUE(json["products"][0]["names"]["French"].is_string());
}

TEST(MenuJson, AProductTheHeaderDoesNotPlaceIsAbsentAndBuiltFromTheBuiltInLibrary)
{
    QByteArray file = defaultMenuBytes();
    // An offset of 0 means that the header places no such record. Offsets take four bytes each, so
    // 4 * 13 is the one for slot 14.
    writeAt<uint32_t>(file, offsetof(LibraryHeader, productOffsets) + 4 * 13, 0);
    writeAt<uint32_t>(file, offsetof(LibraryHeader, laneProductOffset), 0);
    writeAt<uint16_t>(file, 0, Utility_getCRC16(file.constData() + 2, sizeof(LibraryHeader) - 2));
    const auto records = recordsFromBytes(file);
    const Json json = Json::parse(dumpRecords(*records));
    // Whole objects are compared: an absent record has no other keys, not even ones with zeros.
    EXPECT_EQ(json["products"][13], Json::parse(R"({"slot": 14, "absent": true})"));
    EXPECT_EQ(json["laneProduct"], Json::parse(R"({"absent": true})"));

    MenuTextResult parsed;
    const auto back = parseJson(json.dump(), parsed);
    ASSERT_TRUE(parsed.ok) << parsed.message.toStdString();
    MenuBuildResult built;
    // The built-in library's records fill the two gaps. As this file was the default one to begin
    // with, the result is the default file again.
    EXPECT_EQ(buildBytes(*back, {}, built), defaultMenuBytes());
    // The substitution must not pass silently, because in another library product 14 would be one
    // that the user never entered.
    EXPECT_TRUE(built.warnings.contains("product 14: no record; the built-in library's product 14 is written"))
        << built.warnings.join("\n").toStdString();
}

TEST(MenuJson, PicturesAsFilesAreTheEditorsColoursAndAHashOfTheStoredBytes)
{
    QTemporaryDir dir;
    const auto records = recordsFromBytes(defaultMenuBytes());
    const QString folder = dir.filePath("pics");
    const Json json = Json::parse(dumpRecords(*records, folder));
    ASSERT_EQ(json["pictures"].size(), 13u);
    const Json& picture = json["pictures"][5];
    // File names use the picture's index from 0, with two digits.
    EXPECT_EQ(picture["file"], (folder + "/05.png").toStdString());
    const QByteArray stored(reinterpret_cast<const char*>(&records->library.icons[5]) + offsetof(Icon, pixels),
                            sizeof(Icon::pixels));
    // The hash is of the 9800 pixel bytes as stored, not of the PNG file, whose bytes depend on
    // how it was compressed.
    EXPECT_EQ(picture["sha256"], QCryptographicHash::hash(stored, QCryptographicHash::Sha256).toHex().toStdString());
    const QImage png(folder + "/05.png");
    ASSERT_EQ(png.size(), QSize(70, 70));
    // The low byte comes first: bytes FF 7F make 0x7FFF.
    const uint16_t pixel = uint16_t(uint8_t(stored[0]) | uint8_t(stored[1]) << 8);
    // The mask drops the alpha byte, which the stored pixel has no place for.
    EXPECT_EQ(png.pixel(0, 0) & 0xFFFFFF, Utility_convertZK4PixelToColor(pixel) & 0xFFFFFF);
}

TEST(MenuJson, AnEditedPngChangesOnlyItsPicture)
{
    QTemporaryDir dir;
    const QByteArray file = defaultMenuBytes();
    const QString folder = dir.filePath("pics");
    // The dump writes the PNG files, so it has to come before the edit. This text is then used
    // unchanged: its hash for picture 3 is that of the old pixels, and the build must take the
    // edited ones all the same.
    const std::string json = dumpRecords(*recordsFromBytes(file), folder);
    QImage png(folder + "/03.png");
    png.setPixel(10, 20, qRgb(255, 0, 0));
    ASSERT_TRUE(png.save(folder + "/03.png"));

    MenuTextResult parsed;
    const auto back = parseJson(json, parsed);
    ASSERT_TRUE(parsed.ok) << parsed.message.toStdString();
    MenuBuildResult built;
    const QByteArray rebuilt = buildBytes(*back, {}, built);
    ASSERT_EQ(rebuilt.size(), file.size());
    // Row 20 begins 20 * 140 = 2800 bytes into the pixels, and column 10 is 20 bytes further. With
    // the record at 25952 + 3 * 9818 = 55406 and its pixels 18 bytes in, the pixel lies at 58244.
    const qsizetype at =
        ZK4_FIRST_IMAGE_POSITION + 3 * qsizetype(sizeof(Icon)) + offsetof(Icon, pixels) + 20 * 140 + 20;
    // Red sits in the low five bits: 255 becomes 31, which is 0x1F, with green and blue at 0.
    EXPECT_EQ(readAt<uint16_t>(rebuilt, at), 0x001F);
    // The pixel and the picture record's CRC change, and the file's bytes nowhere else.
    const qsizetype crc = ZK4_FIRST_IMAGE_POSITION + 3 * qsizetype(sizeof(Icon));
    // The other pixels went through PNG colours and back, so this also shows that they kept their
    // exact stored values.
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (rebuilt[i] != file[i]) {
            ASSERT_TRUE(i == at || i == at + 1 || i == crc || i == crc + 1) << "byte " << i;
        }
    }
}

// One change to the default library's JSON, and the refusal it must meet when read.
struct Refusal
{
    // A JSON pointer counts from 0. Messages count products from 1, so /products/4 is product 5,
    // but groups and pictures keep their index.
    const char* pointer;
    Json value;
    std::string message;
};

TEST(MenuJson, WhatCannotBeLaidOutIsRefusedWithWhereItIs)
{
    const Json sound = Json::parse(dumpRecords(*recordsFromBytes(defaultMenuBytes())));
    // Several values sit just past a limit: 58 bytes for a field that holds 57, 28 for one that
    // holds 27, 256 for 8 bits. 3.0 is refused although it is whole, because a number written with
    // a fraction is not taken as an integer. 18446744073709551616 is 2 to the power 64, one more
    // than a 64-bit integer can hold, so it arrives as a floating-point number.
    const Refusal cases[] = {
        {"/products/4/cookTemp", 70000, "product 5 cookTemp: 70000 does not fit its 16-bit field"},
        {"/products/4/cookFlex", -1, "product 5 cookFlex: must be a whole number from 0 to 255"},
        {"/products/4/holdTime", 1.5, "product 5 holdTime: must be a whole number from 0 to 65535"},
        {"/products/4/cookTime", 3.0, "product 5 cookTime: must be a whole number from 0 to 65535"},
        {"/products/4/cookTemp", 18446744073709551616.0, "product 5 cookTemp: must be a whole number from 0 to 65535"},
        {"/products/4/names/English", std::string(58, 'A'),
         "product 5 names English: \"" + std::string(58, 'A') +
             "\" takes 58 bytes in UTF-8; the field holds 57 and its NUL"},
        {"/products/4/names/English", Json(std::string("A\0B", 3)),
         "product 5 names English: a name's text cannot hold U+0000; give the field's bytes as hex"},
        {"/products/4/names/Klingon", "x", "product 5 names: \"Klingon\" is not a language"},
        {"/products/4/reserved600", "00", "product 5 reserved600: must be 40 bytes as 80 hex digits"},
        {"/products/4/cooktemp", 350, "product 5: \"cooktemp\" is not a key of this form"},
        {"/products/4/slot", 6, "products: entry 5 has slot 6; products are listed in slot order, 1 to 40"},
        {"/groups/slots/2/names/English", std::string(28, 'L'),
         "group 2 names English: \"LLLLLLLLLLLLLLLLLLLLLLLLLLLL\" takes 28 bytes in UTF-8; the field holds 27 and its "
         "NUL"},
        {"/groups/groupCount", 256, "groups groupCount: 256 does not fit its 8-bit field"},
        {"/config/imageCount", 12, "config imageCount: 12 but 13 pictures"},
        {"/pictures/3/pixels", "zz", "picture 3 pixels: must be 9800 bytes as 19600 hex digits"},
        {"/formatVersion", 2, "format: this is not the JSON form of a menu file, version 1"},
    };
    for (const Refusal& c : cases) {
        // A fresh copy for each case, so that one change cannot cause the refusal expected of the
        // next.
        Json json = sound;
        // A pointer to a key that is not there adds it. This is how "Klingon" and "cooktemp" come
        // in as unknown keys, while the other pointers replace a value.
        json[Json::json_pointer(c.pointer)] = c.value;
        MenuTextResult result;
        parseJson(json.dump(), result);
        EXPECT_FALSE(result.ok) << c.pointer;
        EXPECT_EQ(result.message.toStdString(), c.message) << c.pointer;
    }
}

TEST(MenuJson, ADocumentThatIsNotTheFormIsRefusedWithItsReason)
{
    const std::string sound = dumpRecords(*recordsFromBytes(defaultMenuBytes()));
    Json fortyOne = Json::parse(sound);
    // Filled up with copies of picture 0 from 13 to 41, one more than the file can place.
    while (fortyOne["pictures"].size() < 41)
        fortyOne["pictures"].push_back(fortyOne["pictures"][0]);
    Json missing = Json::parse(sound);
    missing["products"][2].erase("shakeTime2");
    std::string repeated = sound;
    // Done on the text, since a parsed object cannot hold a key twice. Replacing zero characters
    // inserts the second cookTemp before the first match, which is in product 1.
    repeated.replace(repeated.find("\"cookTemp\": 335"), 0, "\"cookTemp\": 600,\n      ");
    // The syntax errors give line and column, counted from 1: the unfinished object has 11
    // characters, so its end is column 12. The 100000 open brackets must meet the depth limit and
    // not use up the stack. In the last case the repeated key is in a nested object with another
    // key in between, so comparing neighbours at the top level would miss it.
    const struct
    {
        std::string text;
        const char* message;
    } cases[] = {
        {fortyOne.dump(), "pictures: 41 pictures; a menu file holds at most 40"},
        {missing.dump(), "product 3: the key \"shakeTime2\" is missing"},
        {repeated, "the JSON: the key \"cookTemp\" is given twice in one object"},
        {"[]", "the JSON: must be an object"},
        {"{\"format\": ", "the JSON: line 1, column 12: syntax error while parsing value - unexpected end of input; "
                          "expected '[', '{', or a literal"},
        {"", "the JSON: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
             "'{', or a literal"},
        {"{\n  \"a\": 1,\n  \"b\": 1" + std::string(5000, '9') + "}",
         "the JSON: line 3, column 8: a number too large to be read"},
        {std::string(100000, '['), "the JSON: lists and objects nested more than 64 deep"},
        {"{\"a\": [{\"b\": 1, \"c\": 2, \"b\": 3}]}", "the JSON: the key \"b\" is given twice in one object"},
    };
    for (const auto& c : cases) {
        MenuTextResult result;
        parseJson(c.text, result);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.toStdString(), c.message);
    }
}

// The size of a document of objects as a careless generator writes one, and the time to refuse it, best of three.
double secondsToParse(int objects)
{
    QByteArray json = "{\"x\": [";
    // The text needs 3 * objects + 8 bytes, so this is ample and the array does not have to grow
    // while it is filled.
    json.reserve(5 * objects + 16);
    for (int i = 0; i < objects; ++i)
        json += i == 0 ? "{}" : ",{}";
    json += "]}";
    double best = std::numeric_limits<double>::max();
    // Other work on the machine can only add time, so the shortest run is the closest to the real
    // cost.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        MenuTextResult result;
        parseJson(json.toStdString(), result);
        best = std::min(best, double(timer.nsecsElapsed()) * 1e-9);
        // Also shows what was timed: the complaint is about a missing key, so the list of objects
        // was read through and not refused early for its size or depth.
        EXPECT_EQ(result.message.toStdString(), "the JSON: the key \"format\" is missing");
    }
    return best;
}

// Ten times the objects may cost ten times the time, with room for a noisy machine; the square would cost a hundred.
TEST(MenuJson, ParsingTimeGrowsLinearlyWithTheNumberOfObjects)
{
    const double small = secondsToParse(10'000);
    const double medium = secondsToParse(100'000);
    const double large = secondsToParse(1'000'000);
    // Between 100k and 1M objects, linear cost gives a ratio near 10 and quadratic cost near 100,
    // so 30 tells them apart. From 10k to 1M the two would be 100 and 10000, hence 3000. There the
    // divisor is held at 0.0001 s or more, so that a tiny measured time cannot blow up the ratio.
    EXPECT_LT(large / medium, 30.0) << medium << " s for 100k, " << large << " s for 1M";
    // The smallest run is too short to time alone; against it only the whole range is compared.
    EXPECT_LT(large / std::max(small, 1e-4), 3000.0) << small << " s for 10k, " << large << " s for 1M";
}

} // namespace
