// Writes the seed corpus of the fuzz targets: sound menu files and damaged copies for the reader, one
// sound record of each kind for the record target, and names tables, sound and not, for the import. Run by hand; its
// output is committed:
//   build/fuzz/make_fuzz_corpus fuzz/corpus
#include "Crc16.h"
#include "DefaultImages.h"
#include "Library.h"
#include "MenuFile.h"
#include "NamesCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Each call reloads the built-in library first, so the files made here differ only in how many of
// the default pictures they carry. An imageCount of 0 takes an empty list and gives a menu with no
// pictures.
QByteArray menuFile(int imageCount)
{
    ZK4Menus_loadDefaultLibrary();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZK4MenuFile_write(buffer, ZK4Images_defaultProductImages().mid(0, imageCount));
    return buffer.data();
}

// A record starts with a two-byte CRC taken over the rest of it, so position is the record's start
// and size counts the CRC itself. It has to run after the last edit to the record, or the stored
// CRC goes stale again.
void fixCrc(QByteArray& file, qsizetype position, qsizetype size)
{
    const uint16_t crc = Utility_getCRC16(file.constData() + position + 2, uint16_t(size - 2));
    std::memcpy(file.data() + position, &crc, sizeof crc);
}

// The position counts from the start of the file and must lie inside the header, because only the
// header's CRC is renewed.
void setU32(QByteArray& file, qsizetype position, uint32_t value)
{
    std::memcpy(file.data() + position, &value, sizeof value);
    fixCrc(file, 0, sizeof(LibraryHeader));
}

bool save(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool saveNamesTables(const QString& folder)
{
    QDir().mkpath(folder);
    ZK4Menus_loadDefaultLibrary();
    const QByteArray exported = ZK4NamesCsv_export(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups());
    QByteArray edited = exported;
    // These are plain byte replacements, so a text that isn't found leaves the table as it was.
    // They bring in a CRLF inside a cell and a two-byte UTF-8 letter.
    edited.replace("Kartoffel-\nstaebchen", "Pommes\r\nFrites").replace("Frites,", "Fr\xC3\xA9tes,");
    edited.replace("\"Chicken\nLegs\"", "\"French\nFries\"").replace("LUNCH", "BREAKFAST");
    const QByteArray header = ZK4NamesCsv_columns().join(u',').toUtf8();
    // rows.csv mixes row shapes: a capitalised kind with spaces round its number, a blank line, a
    // quoted cell that reads A,"B", a product number above forty, a row with too few cells and an
    // unknown kind.
    return save(folder, "exported.csv", exported) && save(folder, "edited.csv", edited) &&
           save(folder, "rows.csv",
                header + "\nProduct, 5 ,Hot Dog,,,,,,,,,\n\ngroup,3,\"A,\"\"B\"\"\",,,,,,,,,\nproduct,41,,,,,,,,,,\n"
                         "product,5,x\nrecipe,1,,,,,,,,,,\n") &&
           save(folder, "bad-header.csv", "kind;number;English\n") &&
           save(folder, "unclosed-quote.csv", header + "\nproduct,1,\"French\nFries,,,,,,,,,\n");
}

} // namespace

int main(int argc, char* argv[])
{
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fuzz/corpus");
    const QString reader = root + QStringLiteral("/reader");
    const QString records = root + QStringLiteral("/records");
    QDir().mkpath(reader);
    QDir().mkpath(records);

    // Every damaged copy starts from this one-picture menu. QByteArray detaches on the first
    // write, so editing a copy leaves sound as it is.
    const QByteArray sound = menuFile(1);
    QByteArray shortFile = sound.left(100);
    QByteArray badHeader = sound;
    // This edit alone keeps the old CRC. The others renew it, so that their odd value is what the
    // reader meets and not a checksum mismatch.
    badHeader[40] = char(badHeader[40] ^ 0x10);
    QByteArray revision = sound;
    revision[2] = 2;
    fixCrc(revision, 0, sizeof(LibraryHeader));
    QByteArray tooManyImages = sound;
    tooManyImages[ZK4_CONFIG_POSITION + 2] = char(200);
    fixCrc(tooManyImages, ZK4_CONFIG_POSITION, sizeof(LibraryConfig));
    QByteArray farConfig = sound;
    // 0xFFFFFF00 is 256 below 2^32: far past the end of the file, and adding 256 to it in 32 bits
    // wraps round to 0.
    setU32(farConfig, offsetof(LibraryHeader, configOffset), 0xFFFFFF00u);
    QByteArray manyGroups = sound;
    // The argument of ZK4MenuFile_groupsPosition must be the number of pictures in the file, one
    // here. Adding 2 steps over the record's CRC.
    manyGroups[ZK4MenuFile_groupsPosition(1) + 2] = 10;
    fixCrc(manyGroups, ZK4MenuFile_groupsPosition(1), sizeof(ProductGroups_Tag));
    QByteArray noLane = sound;
    setU32(noLane, offsetof(LibraryHeader, laneProductOffset), 0);

    bool ok = save(reader, "sound-0-images.cbr", menuFile(0)) && save(reader, "sound-1-image.cbr", sound) &&
              save(reader, "short.cbr", shortFile) && save(reader, "header-crc.cbr", badHeader) &&
              save(reader, "revision-2.cbr", revision) && save(reader, "image-count-200.cbr", tooManyImages) &&
              save(reader, "config-past-end.cbr", farConfig) && save(reader, "group-count-10.cbr", manyGroups) &&
              save(reader, "no-lane-record.cbr", noLane);

    // The selector's top three bits choose the record, so the order must follow the places table
    // in fuzz_records.cpp. The whole byte also chooses the slot there: 2 << 5 is 64, and 64 % 40
    // puts the first product's bytes into slot 24.
    const struct
    {
        const char* name;
        uint8_t selector;
        qsizetype position;
        qsizetype size;
    } seeds[] = {
        {"header", 0 << 5, 0, sizeof(LibraryHeader)},
        {"config", 1 << 5, ZK4_CONFIG_POSITION, sizeof(LibraryConfig)},
        {"product", 2 << 5, ZK4_FIRST_PRODUCT_POSITION, sizeof(Product)},
        {"picture", 3 << 5, ZK4_FIRST_IMAGE_POSITION, sizeof(Icon)},
        {"groups", 4 << 5, ZK4MenuFile_groupsPosition(1), sizeof(ProductGroups_Tag)},
        {"lane-product", 5 << 5, ZK4MenuFile_lanePosition(1), sizeof(LaneProductRecord)},
    };
    // The record's own CRC is left out, since the target computes a new one after placing the
    // bytes.
    for (const auto& seed : seeds)
        ok = ok && save(records, QString::fromLatin1(seed.name),
                        QByteArray(1, char(seed.selector)) + sound.mid(seed.position + 2, seed.size - 2));
    ok = ok && saveNamesTables(root + QStringLiteral("/names"));
    if (!ok)
        std::fprintf(stderr, "could not write the corpus under %s\n", qPrintable(root));
    return ok ? 0 : 1;
}
