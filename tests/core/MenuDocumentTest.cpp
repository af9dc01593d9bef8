// The editing session as the windows drive it, without a window: every change one named step, a repair made while
// showing kept out of the reach of undo, the signals views follow, and a random walk of every kind of change undone
// to the opening bytes and redone to the last.
#include "MenuDocument.h"

#include "Crc16.h"
#include "Csv.h"
#include "DefaultImages.h"
#include "LibraryFixture.h"
#include "NamesCsv.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QImage plainPicture(QRgb colour)
{
    QImage picture(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

constexpr qsizetype productPosition(int slot)
{
    return ZK4_FIRST_PRODUCT_POSITION + qsizetype(sizeof(Product)) * slot;
}

uint8_t storedImageIndex(const QByteArray& bytes, int slot)
{
    return uint8_t(bytes[productPosition(slot) + qsizetype(offsetof(Product, imageIndex))]);
}

// The bytes of a file whose products 20 and 35 show pictures past its 13: a file written elsewhere.
QByteArray brokenIndexFile()
{
    ZK4Menus_loadDefaultLibrary();
    ZK4Menus_getProductsMenu()->products[19].imageIndex = 13;
    ZK4Menus_getProductsMenu()->products[34].imageIndex = 200;
    return writeToBytes(ZK4Images_defaultProductImages());
}

// What the repair of slot's picture index makes of a file's bytes: index 0 when it is past the file's pictures, the
// product's CRC made again.
QByteArray repaired(QByteArray bytes, int slot)
{
    const auto imageCount = uint8_t(bytes[ZK4_CONFIG_POSITION + qsizetype(offsetof(LibraryConfig, imageCount))]);
    if (storedImageIndex(bytes, slot) < imageCount)
        return bytes;
    const qsizetype position = productPosition(slot);
    bytes[position + qsizetype(offsetof(Product, imageIndex))] = 0;
    writeAt<uint16_t>(bytes, position, Utility_getCRC16(bytes.constData() + position + 2, sizeof(Product) - 2));
    return bytes;
}

class MenuDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QObject::connect(&document, &MenuDocument::historyChanged, [this] { ++historySignals; });
        QObject::connect(&document, &MenuDocument::changed, [this] { ++changeSignals; });
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    // No DefaultMenu.cbr anywhere: the default menu is the built-in library.
    MenuDocument document{QStringList{u"/nonexistent"_s}};
    int historySignals = 0;
    int changeSignals = 0;
};

TEST_F(MenuDocumentTest, ARepairMadeWhileShowingIsNeverUndone)
{
    const QByteArray opened = brokenIndexFile();
    ASSERT_TRUE(document.open(writeFile(u"broken.cbr"_s, opened)));
    ASSERT_EQ(document.bytes(), opened);

    ASSERT_TRUE(document.setSetting(0, ProductSetting::CookTemp, 340, ZK4_ENGLISH).accepted);
    // Product 20 is shown: its index is repaired, and that is no step of the user's.
    EXPECT_FALSE(document.repairImageIndex(19));
    EXPECT_EQ(document.historySize(), 1);
    EXPECT_EQ(document.undoText(), u"Cook Temp of product 1"_s);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.bytes(), repaired(opened, 19)) << "undo brings back only what the user changed";
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(storedImageIndex(document.bytes(), 19), 0);

    const QString saved = folder.filePath(u"saved.cbr"_s);
    ASSERT_TRUE(document.undo());
    ASSERT_TRUE(document.write(saved, true).ok);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(storedImageIndex(written, 19), 0);
    EXPECT_EQ(storedImageIndex(written, 34), 200) << "a product never shown keeps what the file holds";
}

TEST_F(MenuDocumentTest, ARepairInsideAStepIsNoChangeOfThatStep)
{
    ASSERT_TRUE(document.open(writeFile(u"broken.cbr"_s, brokenIndexFile())));
    {
        // As a delete answered No, which shows the product again inside its step.
        const MenuDocument::Step step(document, u"Delete Product 20"_s, {});
        EXPECT_FALSE(document.repairImageIndex(19));
    }
    EXPECT_FALSE(document.canUndo());
    EXPECT_TRUE(document.repairImageIndex(19)) << "repaired once, the index is sound";
}

TEST_F(MenuDocumentTest, EachStepNamesItsProductOrGroupAndLanguage)
{
    document.loadDefaultMenu();
    struct Case
    {
        std::function<void()> change;
        QString undoText;
    };
    const Case cases[] = {
        {[&] { document.setProductName(0, ZK4_ENGLISH, u"FRIES"_s); }, u"Product Name of product 1 in English"_s},
        {[&] { document.setProductName(0, ZK4_GERMAN, u"POMMES"_s); }, u"Product Name of product 1 in German"_s},
        {[&] { document.setSetting(4, ProductSetting::HoldTime, 60, ZK4_KOREAN); }, u"Hold Time of product 5"_s},
        {[&] { document.setProductEnabled(2, false, ZK4_KOREAN); }, u"Product Disabled of product 3"_s},
        {[&] { document.setAifEnabled(2, false, ZK4_KOREAN); }, u"AIF Disabled of product 3"_s},
        {[&] { document.setProductImage(6, 2, ZK4_KOREAN); }, u"Product Image of product 7"_s},
        {[&] { document.deleteProduct(8, ZK4_KOREAN); }, u"Delete Product 9"_s},
        {[&] { document.setGroupName(1, ZK4_FRENCH, u"MIDI"_s); }, u"Group Name of group 2 in French"_s},
        {[&] { document.setGroupOn(2, true, ZK4_KOREAN); }, u"Group ON of group 3"_s},
        {[&] { document.setGroupMember(0, 1, false, ZK4_KOREAN); }, u"Group Member of product 1 in group 2"_s},
        {[&] { document.addGroup(ZK4_KOREAN); }, u"Add Group 4"_s},
        {[&] { document.deleteGroup(0, ZK4_KOREAN); }, u"Delete Group 1"_s},
    };
    int steps = 0;
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(document.historySize(), ++steps) << c.undoText.toStdString();
        EXPECT_EQ(document.undoText(), c.undoText);
    }
}

TEST_F(MenuDocumentTest, RefusedAndEmptyChangesAreNoSteps)
{
    document.loadDefaultMenu();
    const QByteArray before = document.bytes();
    EXPECT_FALSE(document.setSetting(0, ProductSetting::CookTemp, 9999, ZK4_KOREAN).accepted);
    EXPECT_FALSE(document.setProductName(1, ZK4_ENGLISH, document.productName(0, ZK4_ENGLISH)).accepted);
    document.setProductName(0, ZK4_ENGLISH, document.productName(0, ZK4_ENGLISH));
    document.setGroupOn(0, document.groups().groupOn[1] == 1, ZK4_KOREAN);
    EXPECT_FALSE(document.deletePicture(1, {})) << "picture 1 is shown by product 1";
    EXPECT_FALSE(document.deletePicture(0, {}));
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(document.bytes(), before);
}

TEST_F(MenuDocumentTest, ViewsHearOfEveryChangeOfTheHistory)
{
    document.loadDefaultMenu();
    const auto heard = [this](const std::function<void()>& action) {
        const int before = historySignals;
        action();
        return historySignals - before;
    };
    EXPECT_GE(heard([&] { document.setSetting(0, ProductSetting::CookFlex, 7, ZK4_KOREAN); }), 1);
    EXPECT_GE(heard([&] { document.undo(); }), 1);
    EXPECT_GE(heard([&] { document.redo(); }), 1);
    EXPECT_EQ(heard([&] {
                  const MenuDocument::Step step(document, u"Add Image"_s, {});
                  document.addPicture(plainPicture(qRgb(1, 2, 3)), {});
                  document.addPicture(plainPicture(qRgb(4, 5, 6)), {});
              }),
              1)
        << "a step of several changes is heard once, when it ends";
    EXPECT_EQ(document.historySize(), 2);
    EXPECT_GE(heard([&] { document.loadDefaultMenu(); }), 1);
    EXPECT_FALSE(document.canUndo());
}

TEST_F(MenuDocumentTest, WhatSaveWouldWriteIsAskedWithoutChangingAnything)
{
    ASSERT_TRUE(document.open(writeFile(u"broken.cbr"_s, brokenIndexFile())));
    // Stale CRCs in memory: the writer would stamp new ones, which is no change of the user's.
    ZK4Menus_getProductsMenu()->products[3].recordCrc = 0;
    const LibrarySnapshot before = LibrarySnapshot::capture(document.images());
    const QByteArray bytes = document.bytes();
    EXPECT_TRUE(LibrarySnapshot::capture(document.images()) == before);
    const QString saved = folder.filePath(u"saved.cbr"_s);
    ASSERT_TRUE(document.write(saved, false).ok);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_TRUE(document.fileName().endsWith(u"broken.cbr"_s)) << "Save keeps the name; only Save As renames";
}

TEST_F(MenuDocumentTest, UnsavedIsWhatSaveWouldWriteOtherwise)
{
    document.loadDefaultMenu();
    EXPECT_FALSE(document.differsFromFile());
    Product& product = ZK4Menus_getProductsMenu()->products[3];
    // A stale CRC in memory changes the records but not what the writer, which stamps it anew, writes.
    const auto crc = product.recordCrc;
    product.recordCrc = uint16_t(crc + 1);
    EXPECT_FALSE(document.differsFromFile());
    product.recordCrc = crc;
    const auto imageIndex = product.imageIndex;
    product.imageIndex = uint8_t((imageIndex + 1) % document.images().size());
    EXPECT_TRUE(document.differsFromFile());
    product.imageIndex = imageIndex;
    EXPECT_FALSE(document.differsFromFile());
}

TEST_F(MenuDocumentTest, AFileThatDoesNotReadIsToldAndTheDefaultMenuTakesItsPlace)
{
    QStringList told;
    QObject::connect(&document, &MenuDocument::readFailed,
                     [&told](const MenuReadResult& result) { told.append(result.message); });
    ASSERT_TRUE(document.open(writeFile(u"good.cbr"_s, defaultMenuBytes())));
    document.setSetting(0, ProductSetting::CookFlex, 7, ZK4_KOREAN);
    EXPECT_FALSE(document.open(writeFile(u"short.cbr"_s, QByteArray(100, '\0'))));
    EXPECT_EQ(told, QStringList{u"File read failed. The file is shorter than its 336-byte header."_s});
    EXPECT_EQ(document.bytes(), defaultMenuBytes());
    EXPECT_TRUE(document.fileName().isEmpty());
    EXPECT_FALSE(document.canUndo());
}

// The user's walk: every kind of change the editor makes, products shown (which repairs their picture index),
// imports, undo and redo in between. The walk keeps the bytes each step of its own left, so that it knows what
// undoing everything and redoing everything must give, and how many steps there must be: one for each change of
// the bytes the walk made, none for anything else.
class DocumentWalk
{
public:
    DocumentWalk(MenuDocument& document, QRandomGenerator& random, const QTemporaryDir& folder)
        : document(document), random(random), folder(folder)
    {
        states.push_back(opened);
    }

    void step()
    {
        const int kind = random.bounded(20);
        if (kind == 0) {
            ASSERT_EQ(document.undo().has_value(), at > 0);
            at = std::max<std::size_t>(at, 1) - 1;
        } else if (kind == 1) {
            ASSERT_EQ(document.redo().has_value(), at + 1 < states.size());
            at = std::min(at + 1, states.size() - 1);
        } else if (kind == 2) {
            // The two products whose index the file broke are shown more often than chance would.
            show(random.bounded(2) ? std::array{19, 34}[random.bounded(2)] : random.bounded(ZK4_PRODUCT_COUNT));
        } else {
            change(kind);
            if (const QByteArray now = document.bytes(); now != states[at]) {
                states.resize(at + 1);
                states.push_back(now);
                ++at;
            }
        }
        ASSERT_EQ(document.bytes(), states[at]) << "after change " << kind;
        ASSERT_EQ(document.historySize(), int(at)) << "after change " << kind;
        // Unsaved exactly when Save would write other bytes than the file's; a repair is unsaved too.
        ASSERT_EQ(document.differsFromFile(), states[at] != opened) << "after change " << kind;
    }

    // The bytes of the opening, of the state now and of the last one redo can reach.
    std::vector<QByteArray> states;
    std::size_t at = 0;

private:
    // Showing a product whose picture index is past the list repairs it: in every state the walk knows, as it must
    // be in the document's. An index that is sound now is left alone everywhere.
    void show(int slot)
    {
        const bool sound = storedImageIndex(states[at], slot) < document.images().size();
        ASSERT_EQ(document.repairImageIndex(slot), sound);
        if (sound)
            return;
        for (QByteArray& state : states)
            state = repaired(state, slot);
    }

    void change(int kind)
    {
        const int slot = random.bounded(ZK4_PRODUCT_COUNT);
        const int language = random.bounded(ZK4_LANGUAGE_COUNT);
        const int groupCount = std::max(1, int(document.groups().groupCount));
        const int group = random.bounded(groupCount);
        switch (kind) {
        case 3:
            document.setSetting(slot, ZK4_PRODUCT_SETTINGS[random.bounded(6)], random.bounded(4000), language);
            break;
        case 4:
            document.setProductName(slot, language, random.bounded(3) ? u"N%1"_s.arg(random.bounded(50)) : QString());
            break;
        case 5:
            document.setProductEnabled(slot, random.bounded(2), language);
            break;
        case 6:
            document.setAifEnabled(slot, random.bounded(2), language);
            break;
        case 7:
            document.setProductImage(slot, random.bounded(int(document.images().size())), language);
            break;
        case 8:
            document.deleteProduct(slot, language);
            break;
        case 9:
            document.setGroupMember(slot, group, random.bounded(2), language);
            break;
        case 10:
            document.addGroup(language);
            break;
        case 11:
            document.deleteGroup(group, language);
            break;
        case 12:
            document.setGroupOn(group, random.bounded(2), language);
            break;
        case 13:
            document.setGroupName(group, language, u"G%1"_s.arg(random.bounded(20)));
            break;
        case 14:
            importNames(language);
            break;
        case 15: {
            // A picture import adds as the files arrive: one step for all of them.
            const MenuDocument::Step step(document, u"Add Image"_s, {});
            for (int n = 1 + random.bounded(3); n > 0; --n)
                document.addPicture(plainPicture(qRgb(random.bounded(256), 40, 80)), {});
            break;
        }
        case 16:
            document.deletePicture(random.bounded(int(document.images().size())), {});
            break;
        case 17:
            document.completeProductNames({});
            break;
        default:
            document.setSetting(slot, ProductSetting::CookFlex, random.bounded(10), language);
            break;
        }
    }

    // A table exported now with one name changed, brought back as the names import brings it.
    void importNames(int language)
    {
        QList<QStringList> rows;
        for (const CsvRecord& record : ZK4Csv_read(ZK4NamesCsv_export(document.library(), document.groups())).records)
            rows.append(record.cells);
        rows[1 + random.bounded(ZK4_PRODUCT_COUNT)][2 + language] = u"T%1"_s.arg(random.bounded(100));
        const QString path = folder.filePath(u"names.csv"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ZK4Csv_write(rows));
        file.close();
        document.importNames(path, {});
    }

    MenuDocument& document;
    QRandomGenerator& random;
    const QTemporaryDir& folder;
    // What the file read gave, which a repair of a picture index changes from.
    const QByteArray opened = document.bytes();
};

TEST_F(MenuDocumentTest, ARandomWalkUndoneGivesTheOpeningBytesAndRedoneTheLast)
{
    const QByteArray file = brokenIndexFile();
    for (quint32 seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        ASSERT_TRUE(document.open(writeFile(u"broken.cbr"_s, file)));
        DocumentWalk walk(document, random, folder);
        // Fewer steps than the history keeps, so that every one of them can still be undone.
        for (int i = 0; i < 90 && walk.states.size() < std::size_t(UndoHistory::defaultLimit); ++i) {
            walk.step();
            if (HasFatalFailure())
                return;
        }
        while (document.undo()) {
        }
        EXPECT_EQ(document.bytes(), walk.states.front());
        while (document.redo()) {
        }
        EXPECT_EQ(document.bytes(), walk.states.back());
    }
}

} // namespace
