/*
 * Pins down what loading the default library writes, byte for byte where it matters. The getters
 * give access to one library and one set of groups that outlive a test, so the tests that inspect
 * them load the defaults first. Text is compared through a conversion of the fixed-width field,
 * and the bytes after it are checked separately for zeros.
 */
#include "Library.h"
#include "NameField.h"

#include <QList>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Compares the readable text only. Leftover bytes behind the terminator would not show here, which
// is why allZero is used beside it.
QString fieldText(const char* field, std::size_t width)
{
    return Utility_convertUtf8ToUnicode(field, width);
}

bool allZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

TEST(LibraryDefaults, GroupsAfterADefaultLoad)
{
    ZK4Menus_loadDefaultLibrary();
    const ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    EXPECT_EQ(groups.groupCount, 3);
    for (uint8_t on : groups.groupOn)
        EXPECT_EQ(on, 0);
    EXPECT_EQ(fieldText(groups.names[0][1], 28), "BREAKFAST");
    EXPECT_EQ(fieldText(groups.names[0][2], 28), "LUNCH");
    EXPECT_EQ(fieldText(groups.names[0][3], 28), "CHANGEOVER");
    EXPECT_EQ(fieldText(groups.names[9][1], 28), QString::fromUtf8("朝食\nチキン"));
    // Only slots 1 to 3 get a name from the load. Slot 0 and the slots from 4 on must be zero over
    // the full 28 bytes in every language.
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        EXPECT_TRUE(allZero(groups.names[language][0], 28)) << language;
        for (int slot = 4; slot < ZK4_GROUP_SLOTS; ++slot)
            EXPECT_TRUE(allZero(groups.names[language][slot], 28));
    }
    // Four Cyrillic letters and a zero width space.
    EXPECT_EQ(std::strlen(groups.names[7][2]), 11u);
    // The four letters take two bytes each, bytes 0 to 7, so the three-byte space starts at offset
    // 8 and the length is 8 + 3 = 11.
    EXPECT_EQ(std::memcmp(groups.names[7][2] + 8, "\xE2\x80\x8B", 3), 0);
}

TEST(LibraryDefaults, ProductsAfterADefaultLoad)
{
    ZK4Menus_loadDefaultLibrary();
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    EXPECT_EQ(library.header.headerCrc, 0xFFFF);
    EXPECT_EQ(library.config.imageCount, 40);
    EXPECT_EQ(library.config.tempUnit, 1);
    // These bytes are not zero after a load, so they are compared raw and in order.
    const uint8_t reserved[12] = {0, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(std::memcmp(library.config.reserved339, reserved, 12), 0);

    const Product& first = library.products[0];
    EXPECT_EQ(first.holdTime, 420);
    EXPECT_EQ(first.cookTime, 190);
    EXPECT_EQ(first.cookTemp, 335);
    EXPECT_EQ(first.shakeTime1, 30);
    // 0x0D sets bits 0, 2 and 3, and the 0x0B of product 9 sets bits 0, 1 and 3. The unnamed slots
    // below have bit 0 alone.
    EXPECT_EQ(first.groupMask, 0x0D);
    EXPECT_EQ(library.products[8].holdTime, 5400);
    EXPECT_EQ(library.products[10].imageIndex, 9);
    EXPECT_EQ(library.products[9].groupMask, 0x0B);

    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        const Product& product = library.products[slot];
        EXPECT_EQ(product.productSlot, slot);
        EXPECT_EQ(product.recordCrc, 0xFFFF);
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            const QString name = ZK4Menus_defaultProductName(slot, language);
            // Works in both directions: slots 0 to 12 must have a name in every language, and the
            // later ones must have none.
            EXPECT_EQ(slot < 13, !name.isEmpty()) << slot << " " << language;
            EXPECT_EQ(fieldText(product.names[language], 58), name);
            // The field holds the name, its NUL and nothing else.
            const std::size_t length = std::strlen(product.names[language]);
            EXPECT_LE(length, 35u);
            // Starts at the terminator, so a 35-byte name leaves 23 bytes to check and an unnamed
            // slot all 58.
            EXPECT_TRUE(allZero(product.names[language] + length, 58 - length));
        }
        if (slot >= 13) {
            EXPECT_EQ(product.cookTemp, 32);
            EXPECT_EQ(product.cookFlex, 4);
            EXPECT_EQ(product.groupMask, 1);
            EXPECT_EQ(product.enabled, 0);
            EXPECT_EQ(product.aifEnabled, 1);
        }
    }
}

// The built-in names must look like names typed for the controller: short lines, unique per language.
TEST(LibraryDefaults, ProductNamesHaveTheControllerShape)
{
    int longest = 0;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        // Created anew for each language, so two languages may share a name but two products
        // within one language may not.
        QStringList seen;
        for (int slot = 0; slot < 13; ++slot) {
            const QString name = ZK4Menus_defaultProductName(slot, language);
            // Counts UTF-16 units per line, whereas the longest name below is measured in UTF-8
            // bytes, the unit of the stored field.
            for (const QString& line : name.split('\n'))
                EXPECT_LE(line.size(), 10) << slot << " " << language;
            EXPECT_FALSE(seen.contains(name)) << slot << " " << language;
            seen.append(name);
            longest = std::max(longest, int(name.toUtf8().size()));
        }
    }
    // An exact value, so a longer or shorter longest name fails here. The 35-byte limit in the
    // product test has to follow it.
    EXPECT_EQ(longest, 35);
    EXPECT_EQ(ZK4Menus_defaultProductName(7, 3).count('\n'), 2);
    EXPECT_TRUE(ZK4Menus_defaultProductName(0, 2).contains('\t'));
}

TEST(LibraryDefaults, ReloadResetsTheLibraryButKeepsTheGroupsReservedBytes)
{
    ZK4Menus_loadDefaultLibrary();
    // Both references are taken before the second load and read after it, so the load must refill
    // the same objects in place.
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    library.laneProduct.laneData[5] = 0x55;
    library.config.tempUnit = 0;
    library.products[3].cookTemp = 1;
    // These two values survive the reload while groupOn is reset, so the load must not clear the
    // groups as a whole. They also stay behind for later tests in the same process, none of which
    // reads them here.
    groups.reserved2251[0] = 0xAB;
    groups.recordCrc = 0x1234;
    groups.groupOn[2] = 1;

    ZK4Menus_loadDefaultLibrary();
    EXPECT_EQ(library.laneProduct.laneData[5], 0);
    EXPECT_EQ(library.config.tempUnit, 1);
    EXPECT_EQ(library.products[3].cookTemp, 360);
    EXPECT_EQ(groups.reserved2251[0], 0xAB);
    EXPECT_EQ(groups.recordCrc, 0x1234);
    EXPECT_EQ(groups.groupOn[2], 0);
}

TEST(LibraryDefaults, AllRecipesNamesOverwriteSlotZero)
{
    ZK4Menus_loadDefaultLibrary();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    // Fills the field without a terminator, so the new name must bring its own and clear the rest:
    // 13 bytes of text and 15 zeros make 28.
    std::memset(groups.names[1][0], 'x', 28);
    ZK4Menus_setAllRecipesName();
    EXPECT_EQ(fieldText(groups.names[0][0], 28), "ALL RECIPE");
    EXPECT_EQ(fieldText(groups.names[1][0], 28), "TOUTE RECETTE");
    EXPECT_EQ(fieldText(groups.names[2][0], 28), "TOUTE RECETTE");
    EXPECT_TRUE(allZero(groups.names[1][0] + 13, 15));
    // Lengths in bytes, not letters. At 21 both names leave room for the terminator in the 28-byte
    // field.
    EXPECT_EQ(std::strlen(groups.names[7][0]), 21u);
    EXPECT_EQ(std::strlen(groups.names[9][0]), 21u);
}

} // namespace
