/*
 * Checks how the empty language names of a product are filled from a name it does have. A product
 * whose enabled is exactly 1 takes its English name as the source or, without one, the name with
 * the highest language index; if it has no name at all it is disabled. Products with another value
 * in enabled are left as they are. The first test gives each case a slot in one library, completes
 * the library with a single call and then compares slot by slot. The other two look at the raw
 * bytes of the fields, where a name may lack a NUL or have old bytes behind it.
 */
#include "NameCompletion.h"

#include "NameField.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Names = std::array<const char*, ZK4_LANGUAGE_COUNT>; // nullptr: an empty name

struct CompletionCase
{
    const char* what;
    std::uint8_t enabled;
    Names names;
    std::uint8_t expectedEnabled;
    Names expectedNames;
};

// The length is bounded by the field because a name that fills it has no NUL to stop at.
std::string name(const Product& product, int language)
{
    return std::string(product.names[language], strnlen(product.names[language], ZK4_PRODUCT_NAME_SIZE));
}

TEST(NameCompletionTest, FillsTheEmptyNamesOfEnabledProducts)
{
    const char* e = nullptr;
    // In the first case there is no English name, so of indexes 3 and 7 the higher one is the
    // source: KARTOFEL goes into all empty names, English included, while PAPAS stays. With
    // English present, a later name such as POTETO is kept but not copied.
    const CompletionCase cases[] = {
        {"named in 3 and 7",
         1,
         {e, e, e, "PAPAS", e, e, e, "KARTOFEL", e, e},
         1,
         {"KARTOFEL", "KARTOFEL", "KARTOFEL", "PAPAS", "KARTOFEL", "KARTOFEL", "KARTOFEL", "KARTOFEL", "KARTOFEL",
          "KARTOFEL"}},
        {"English only",
         1,
         {"FRIES", e, e, e, e, e, e, e, e, e},
         1,
         {"FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES"}},
        {"English wins over a later language",
         1,
         {"FRIES", e, "FRITES", e, e, e, e, e, e, "POTETO"},
         1,
         {"FRIES", "FRIES", "FRITES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "FRIES", "POTETO"}},
        {"all empty", 1, {}, 0, {}},
        {"disabled, all empty", 0, {}, 0, {}},
        {"disabled, English only", 0, {"FRIES", e, e, e, e, e, e, e, e, e}, 0, {"FRIES", e, e, e, e, e, e, e, e, e}},
        {"enabled 2, English only", 2, {"FRIES", e, e, e, e, e, e, e, e, e}, 2, {"FRIES", e, e, e, e, e, e, e, e, e}},
        {"enabled 2, all empty", 2, {}, 2, {}},
        {"all named",
         1,
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         1,
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
    };
    auto library = std::make_unique<ProductLibrary>();
    // Zeroed slots are disabled and have no names, so the slots behind the cases can be checked at
    // the end for having stayed disabled.
    std::memset(library.get(), 0, sizeof(ProductLibrary));
    // The case index is also the product slot, so the table must not have more cases than
    // ZK4_PRODUCT_COUNT.
    for (std::size_t slot = 0; slot < std::size(cases); ++slot) {
        Product& product = library->products[slot];
        product.enabled = cases[slot].enabled;
        // Any mask with some bits set would do; it shows that completing, and even disabling, a
        // product leaves its groups alone.
        product.groupMask = 0b101;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            // A null entry leaves the field zeroed, which is what an empty name is.
            if (cases[slot].names[language] != nullptr)
                Utility_copyNameZeroFill(product.names[language], ZK4_PRODUCT_NAME_SIZE, cases[slot].names[language]);
        }
    }

    ZK4Menus_completeProductNames(*library);

    for (std::size_t slot = 0; slot < std::size(cases); ++slot) {
        const CompletionCase& c = cases[slot];
        const Product& product = library->products[slot];
        EXPECT_EQ(product.enabled, c.expectedEnabled) << c.what;
        EXPECT_EQ(product.groupMask, 0b101) << c.what;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            const char* expected = c.expectedNames[language];
            EXPECT_EQ(name(product, language), expected != nullptr ? expected : "")
                << c.what << ", language " << language;
        }
    }
    for (std::size_t slot = std::size(cases); slot < ZK4_PRODUCT_COUNT; ++slot)
        EXPECT_EQ(library->products[slot].enabled, 0) << "slot " << slot;
}

TEST(NameCompletionTest, CopiesKeepTheBytesBehindTheCopiedNul)
{
    auto library = std::make_unique<ProductLibrary>();
    std::memset(library.get(), 0, sizeof(ProductLibrary));
    Product& product = library->products[0];
    product.enabled = 1;
    // Eight bytes are copied: a leading NUL, LDNAME and the literal's own closing NUL. The first
    // byte alone makes the name empty.
    std::memcpy(product.names[0], "\0LDNAME", 8); // empty, with bytes left from an earlier name
    std::memcpy(product.names[2], "\0XXXXXX", 8);
    Utility_copyNameZeroFill(product.names[9], ZK4_PRODUCT_NAME_SIZE, "FRY");
    // Without a NUL this still counts as a name and must not be filled. It is not the source
    // either, as language 9 has a name and the higher index wins.
    std::memset(product.names[1], 'N', ZK4_PRODUCT_NAME_SIZE); // a name without a NUL fills its field

    ZK4Menus_completeProductNames(*library);

    // The copy writes F, R, Y and a NUL over the first four bytes, NUL L D N, and stops. A, M, E
    // and the old closing NUL stay behind it.
    EXPECT_EQ(std::string(product.names[0], 8), std::string("FRY\0AME\0", 8));
    EXPECT_EQ(std::string(product.names[2], 8), std::string("FRY\0XXX\0", 8));
    EXPECT_EQ(std::string(product.names[1], ZK4_PRODUCT_NAME_SIZE), std::string(ZK4_PRODUCT_NAME_SIZE, 'N'));
    EXPECT_EQ(std::string(product.names[5], 5), std::string("FRY\0\0", 5));
}

TEST(NameCompletionTest, ASourceNameWithoutNulIsCopiedWithinTheField)
{
    auto library = std::make_unique<ProductLibrary>();
    std::memset(library.get(), 0, sizeof(ProductLibrary));
    Product& product = library->products[0];
    product.enabled = 1;
    // The only name fills all 58 bytes, so the copy has to stop at the field's width and not at a
    // NUL.
    std::memset(product.names[6], 'K', ZK4_PRODUCT_NAME_SIZE);

    ZK4Menus_completeProductNames(*library);

    EXPECT_EQ(std::string(product.names[0], ZK4_PRODUCT_NAME_SIZE), std::string(ZK4_PRODUCT_NAME_SIZE, 'K'));
    EXPECT_EQ(std::string(product.names[9], ZK4_PRODUCT_NAME_SIZE), std::string(ZK4_PRODUCT_NAME_SIZE, 'K'));
    EXPECT_EQ(product.reserved583, 0) << "nothing is written past the last name field";
}

} // namespace
