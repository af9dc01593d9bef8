// Seeded random libraries and picture lists survive a write and a read byte for byte; seeded random
// damage to a sound file is always caught, and reported the way the reader reports failures.
#include "CharSet.h"
#include "LibraryFixture.h"
#include "NameField.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstring>

namespace {

// A name the editor could have stored: up to two lines of characters the controller shows.
QString randomName(QRandomGenerator& random, int language)
{
    static const char16_t starts[] = {0x20, 0x41, 0x410, 0xAC00, 0x30A2, 0x4E00};
    QString name;
    const int lines = random.bounded(3);
    const int lineLimit = language == 9 ? 6 : 9;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            name += QChar(u'\n');
        const int length = 1 + random.bounded(lineLimit);
        const char16_t start = starts[random.bounded(int(std::size(starts)))];
        for (int i = 0; i < length; ++i) {
            const auto c = char16_t(start + random.bounded(26));
            name += ZK4CharSet_isCharMapped(c, uint8_t(language)) ? QChar(c) : QChar(u'A');
        }
    }
    return name;
}

void randomLibrary(QRandomGenerator& random)
{
    ZK4Menus_loadDefaultLibrary();
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    library.config.tempUnit = uint8_t(random.bounded(2));
    random.fillRange(reinterpret_cast<quint32*>(library.laneProduct.laneData), 192 / 4);
    groups.groupCount = uint8_t(random.bounded(8));
    const int on = random.bounded(8);
    for (int slot = 0; slot < 8; ++slot)
        groups.groupOn[slot] = slot == on ? 1 : 0;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        for (int slot = 1; slot < 8; ++slot)
            Utility_copyName(groups.names[language][slot], ZK4_GROUP_NAME_SIZE,
                             Utility_convertUnicodeToUtf8(randomName(random, language).left(8).remove('\n')));
    for (Product& product : library.products) {
        product.enabled = uint8_t(random.bounded(2));
        product.aifEnabled = uint8_t(random.bounded(2));
        product.cookTemp = uint16_t(library.config.tempUnit ? 32 + random.bounded(344) : random.bounded(191));
        product.cookFlex = uint8_t(random.bounded(10));
        product.cookTime = uint16_t(random.bounded(3601));
        product.holdTime = uint16_t(random.bounded(5941));
        product.shakeTime1 = uint16_t(product.cookTime ? random.bounded(int(product.cookTime)) : 0);
        product.shakeTime2 = 0;
        product.groupMask = product.enabled ? uint8_t(1 | random.bounded(256)) : 1;
        product.imageIndex = uint8_t(random.bounded(40));
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(product.names[language], ZK4_PRODUCT_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(randomName(random, language)));
    }
}

QList<QImage> randomPictures(QRandomGenerator& random)
{
    QList<QImage> images;
    const int count = random.bounded(ZK4_MAX_IMAGES + 1);
    for (int k = 0; k < count; ++k) {
        QImage image(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        for (int y = 0; y < ZK4_IMAGE_SIDE; ++y)
            for (int x = 0; x < ZK4_IMAGE_SIDE; ++x)
                image.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
        images.append(image);
    }
    return images;
}

TEST(RoundTripProperty, RandomLibrariesComeBackByteForByte)
{
    for (quint32 seed = 1; seed <= 25; ++seed) {
        QRandomGenerator random(seed);
        randomLibrary(random);
        const QList<QImage> written = randomPictures(random);
        const QByteArray file = writeToBytes(written);
        ASSERT_EQ(file.size(), qsizetype(ZK4MenuFile_size(int(written.size()))));
        const ProductLibrary library = *ZK4Menus_getProductsMenu();
        const ProductGroups_Tag groups = *ZK4Menus_getProductGroups();

        ZK4Menus_loadDefaultLibrary();
        QList<QImage> read;
        ASSERT_TRUE(readFromBytes(file, read).ok) << "seed " << seed;
        ASSERT_EQ(std::memcmp(&library, ZK4Menus_getProductsMenu(), sizeof library), 0) << "seed " << seed;
        ASSERT_EQ(std::memcmp(&groups, ZK4Menus_getProductGroups(), sizeof groups), 0) << "seed " << seed;
        ASSERT_EQ(read.size(), written.size());
        for (qsizetype k = 0; k < read.size(); ++k)
            for (int y = 0; y < ZK4_IMAGE_SIDE; ++y)
                for (int x = 0; x < ZK4_IMAGE_SIDE; ++x)
                    ASSERT_EQ(read[k].pixel(x, y), written[k].pixel(x, y) & 0xFFF8F8F8u) << "seed " << seed;
    }
}

TEST(RoundTripProperty, RandomDamageFailsTheWayTheReaderReportsFailures)
{
    const QByteArray sound = defaultMenuBytes();
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        QByteArray file = sound;
        const int kind = random.bounded(3);
        if (kind == 0) {
            file.truncate(random.bounded(int(file.size())));
        } else {
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i)
                file[random.bounded(int(file.size()))] ^= char(1 + random.bounded(255));
        }
        QList<QImage> images;
        const MenuReadResult result = readFromBytes(file, images);
        ASSERT_LE(images.size(), ZK4_MAX_IMAGES);
        // Every byte of a written file lies in a checked record, so no damage may pass.
        ASSERT_FALSE(result.ok) << "seed " << seed;
        ASSERT_NE(result.failure, MenuReadFailure::None);
        ASSERT_TRUE(result.message.isEmpty() || result.message.startsWith("File read failed. "))
            << result.message.toStdString();
    }
}

} // namespace
