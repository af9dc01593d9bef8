// Seeded random libraries and picture lists survive a write and a read byte for byte; seeded random
// damage to a sound file is always caught, and reported the way the reader reports failures.
#include "LibraryFixture.h"
#include "RandomLibrary.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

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
