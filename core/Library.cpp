/*
 * Builds the built-in library and holds the two working records that the rest of the program edits
 * in place. ZK4Menus_makeDefaultLibrary fills whichever records it is given, first the values and
 * then the names, and ZK4Menus_loadDefaultLibrary runs it on the working pair. The getters hand
 * out pointers to that same pair, so a reload is seen by everyone who holds one. The name
 * functions turn the UTF-16 tables into QString, and the names are converted to UTF-8 when they go
 * into a record.
 */
#include "Library.h"

#include "DefaultNames.h"
#include "NameField.h"

#include <cstring>

namespace {

// One row of the table below. The rows are positional, so the order of these members decides what
// each number means: slot 0's row starts with holdTime 420, cookTime 190 and cookTemp 335. Moving
// a member means moving its column in every row.
struct DefaultProductValues
{
    uint16_t holdTime, cookTime, cookTemp;
    uint8_t cookFlex;
    uint16_t shakeTime1, shakeTime2;
    uint8_t groupMask, imageIndex, enabled, aifEnabled;
};

// Slots 0 to 12 of the built-in library; every later slot is empty.
constexpr DefaultProductValues defaultProducts[] = {
    {420, 190, 335, 4, 30, 0, 0x0D, 1, 1, 1}, {0, 210, 360, 4, 140, 0, 0x0D, 2, 1, 1},
    {0, 210, 360, 4, 0, 0, 0x0D, 3, 1, 1},    {0, 210, 360, 4, 0, 0, 0x0D, 4, 1, 1},
    {0, 240, 360, 4, 0, 0, 0x0D, 5, 1, 1},    {0, 180, 360, 4, 30, 0, 0x0D, 6, 1, 0},
    {0, 180, 360, 4, 0, 0, 0x0D, 7, 1, 0},    {0, 355, 360, 0, 0, 0, 0x0D, 8, 1, 0},
    {5400, 355, 360, 0, 0, 0, 0x0F, 9, 1, 1}, {600, 180, 360, 0, 0, 0, 0x0B, 10, 1, 1},
    {0, 355, 360, 0, 0, 0, 0x0F, 9, 1, 1},    {0, 330, 360, 4, 0, 0, 0x0D, 11, 1, 1},
    {0, 210, 360, 4, 0, 0, 0x0D, 12, 1, 1},
};
// An unused slot is disabled, shows picture 0 and has group mask 0x01, the all-recipes bit alone.
constexpr DefaultProductValues emptyProduct = {0, 0, 32, 4, 0, 0, 0x01, 0, 0, 1};

// Filled where it is wanted rather than kept as a copy made at start-up: the library is mostly its 40 picture
// records, and every program (each run of the CLI) would pay for writing them before main.
void fillDefaultLibrary(ProductLibrary& library)
{
    // Must come first: it clears what an earlier library left behind, and whatever is not set
    // below, such as the picture records and the lane-product record, stays zero.
    std::memset(&library, 0, sizeof library);
    library.header.headerCrc = 0xFFFF;
    library.config.configCrc = 0xFFFF;
    library.config.imageCount = 40;
    const uint8_t reserved[12] = {0x00, 0x0A, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    std::memcpy(library.config.reserved339, reserved, sizeof reserved);
    library.config.tempUnit = 1;
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        // The table has 13 rows, so slot 12 takes the last one and slot 13 is the first to take
        // emptyProduct.
        const DefaultProductValues& values =
            slot < int(std::size(defaultProducts)) ? defaultProducts[slot] : emptyProduct;
        Product& product = library.products[slot];
        product.recordCrc = 0xFFFF;
        product.productSlot = static_cast<uint8_t>(slot);
        product.holdTime = values.holdTime;
        product.cookTime = values.cookTime;
        product.cookTemp = values.cookTemp;
        product.cookFlex = values.cookFlex;
        product.shakeTime1 = values.shakeTime1;
        product.shakeTime2 = values.shakeTime2;
        product.groupMask = values.groupMask;
        product.imageIndex = values.imageIndex;
        product.enabled = values.enabled;
        product.aifEnabled = values.aifEnabled;
    }
}

// Static storage keeps the addresses returned by the getters valid for the whole run. Both records
// are all zero until a library is loaded into them.
ProductLibrary productLibrary_l{};
ProductGroups_Tag productGroups_l{};

QString fromTable(const char16_t* text)
{
    // No length is passed, so Qt reads up to the terminating zero that each table text has to end
    // with.
    return QString::fromUtf16(text);
}

} // namespace

void ZK4Menus_makeDefaultLibrary(ProductLibrary& library, ProductGroups_Tag& groups)
{
    // The names have to follow this call, which zeroes the whole library. The groups record is not
    // cleared as a whole: its count, flags and names are set one by one and its other bytes keep
    // their values.
    fillDefaultLibrary(library);
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(library.products[slot].names[language], ZK4_PRODUCT_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(ZK4Menus_defaultProductName(slot, language)));
    // The count includes slot 0, the all-recipes group, so 3 means two user groups. The loop still
    // sets the flag and names of every slot, also those past the count.
    groups.groupCount = 3;
    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot) {
        groups.groupOn[slot] = 0;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            Utility_copyNameZeroFill(groups.names[language][slot], ZK4_GROUP_NAME_SIZE,
                                     Utility_convertUnicodeToUtf8(ZK4Menus_defaultMenuName(slot, language)));
    }
}

void ZK4Menus_loadDefaultLibrary()
{
    ZK4Menus_makeDefaultLibrary(productLibrary_l, productGroups_l);
}

ProductLibrary* ZK4Menus_getProductsMenu()
{
    return &productLibrary_l;
}

ProductGroups_Tag* ZK4Menus_getProductGroups()
{
    return &productGroups_l;
}

void ZK4Menus_setAllRecipesName()
{
    ZK4Menus_setAllRecipesNameOf(productGroups_l);
}

void ZK4Menus_setAllRecipesNameOf(ProductGroups_Tag& groups)
{
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        Utility_copyNameZeroFill(groups.names[language][0], ZK4_GROUP_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(ZK4Menus_allRecipesName(language)));
}

QString ZK4Menus_defaultProductName(int slot, int language)
{
    // Both arguments index the table directly, so the caller must keep slot below
    // ZK4_PRODUCT_COUNT and language below ZK4_LANGUAGE_COUNT, neither negative.
    return fromTable(defaultProductNames[slot][language]);
}

QString ZK4Menus_defaultMenuName(int groupSlot, int language)
{
    return fromTable(defaultMenuNames[groupSlot][language]);
}

QString ZK4Menus_allRecipesName(int language)
{
    if (language < 0 || language >= ZK4_LANGUAGE_COUNT)
        return {};
    return fromTable(allRecipesNames[language]);
}

QString ZK4Menus_languageName(int language)
{
    // The position is the language index used by the names arrays of the records, from 0 for
    // English to 9 for Katakana, so the order here must follow that numbering. An index outside it
    // gives a null string.
    static const char* const names[ZK4_LANGUAGE_COUNT] = {"English",    "French",  "FrenchCanadian", "Spanish",
                                                          "Portuguese", "German",  "Korean",         "Russian",
                                                          "Italian",    "Katakana"};
    if (language < 0 || language >= ZK4_LANGUAGE_COUNT)
        return {};
    return QString::fromLatin1(names[language]);
}
