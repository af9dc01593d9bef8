/*
 * Exercises the rules for editing a product: which setting values are accepted, where they are
 * stored, which names clash, how a name is written to its fixed-size field, and what a cleared
 * slot holds. The setting and clear tests work on a local Product. The name tests go through the
 * program's shared products menu, so their fixture reloads the default library before each one.
 * Checking a setting and storing it are separate calls: the check returns a verdict with a
 * message, and a stored value then counts in later checks. Saving a name does both in one call.
 */
#include "ProductRules.h"

#include "Library.h"
#include "RangeMessages.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The settings already in the product when a new value is checked, in seconds. The table fills
// them by position, so {190, 40, 90} means a cook time of 190 with shakes at 40 and 90.
struct Times
{
    std::uint16_t cookTime, shakeTime1, shakeTime2;
};

struct SettingCase
{
    const char* what;
    ProductSetting setting;
    Times times;
    std::uint8_t tempUnit;
    // Wider than the 16-bit time fields on purpose, so that a case can offer a value that such a
    // field could not hold.
    int value;
    QString message; // empty: accepted
};

constexpr Times noShakes = {190, 0, 0};

TEST(ProductRulesTest, AcceptsEachSettingWithinItsRangeAndRefusesWithItsMessage)
{
    using enum ProductSetting;
    // Most limits appear as a pair, the last accepted value and the first refused one. 68400 is
    // 65536 + 2864, so a check that cut it to 16 bits would see 2864 and accept it. With shakes at
    // 1900 and 2100 the sum is 4000, so even 3600 is refused, and 3601 gets the sum message
    // instead of the range message. The sum binds only the cook time: shake 2 at 90 passes with
    // shake 1 at 40 and a cook time of 100, although 130 exceeds it.
    const SettingCase cases[] = {
        {"Fahrenheit below", CookTemp, noShakes, 1, 31, fahrenheitRange},
        {"Fahrenheit lowest", CookTemp, noShakes, 1, 32, {}},
        {"Fahrenheit highest", CookTemp, noShakes, 1, 375, {}},
        {"Fahrenheit above", CookTemp, noShakes, 1, 376, fahrenheitRange},
        {"any unit but 0 is Fahrenheit", CookTemp, noShakes, 2, 376, fahrenheitRange},
        {"Celsius lowest", CookTemp, noShakes, 0, 0, {}},
        {"Celsius highest", CookTemp, noShakes, 0, 190, {}},
        {"Celsius above", CookTemp, noShakes, 0, 191, celsiusRange},
        {"editor maximum, Celsius", CookTemp, noShakes, 0, 500, celsiusRange},
        {"editor maximum, Fahrenheit", CookTemp, noShakes, 1, 500, fahrenheitRange},
        {"sensitivity lowest", CookFlex, noShakes, 1, 0, {}},
        {"sensitivity highest", CookFlex, noShakes, 1, 9, {}},
        {"sensitivity above", CookFlex, noShakes, 1, 10, flexRange},
        {"cook time one hour", CookTime, noShakes, 1, 3600, {}},
        {"cook time past one hour", CookTime, noShakes, 1, 3601, cookTimeRange},
        {"cook time 19:00:00 is not cut to 16 bits", CookTime, noShakes, 1, 68400, cookTimeRange},
        {"cook time equal to the shake sum", CookTime, {190, 40, 90}, 1, 130, {}},
        {"cook time below the shake sum", CookTime, {190, 40, 90}, 1, 129, shakeSum},
        {"shake sum is tested before the range", CookTime, {190, 1900, 2100}, 1, 3601, shakeSum},
        {"shake sum above the range refuses one hour", CookTime, {190, 1900, 2100}, 1, 3600, shakeSum},
        {"hold time highest", HoldTime, noShakes, 1, 5940, {}},
        {"hold time above", HoldTime, noShakes, 1, 5941, holdRange},
        {"shake 1 below cook time", ShakeTime1, noShakes, 1, 189, {}},
        {"shake 1 equal to cook time", ShakeTime1, noShakes, 1, 190, shake1Alone},
        {"no shake at all without a cook time", ShakeTime1, {0, 0, 0}, 1, 0, shake1Alone},
        {"shake 1 below shake 2", ShakeTime1, {190, 0, 60}, 1, 59, {}},
        {"shake 1 equal to shake 2", ShakeTime1, {190, 0, 60}, 1, 60, shake1BelowShake2},
        {"shake 1 at cook time with shake 2 set", ShakeTime1, {100, 0, 200}, 1, 100, shake1BelowShake2},
        {"shake 2 above shake 1", ShakeTime2, {190, 30, 0}, 1, 31, {}},
        {"shake 2 equal to shake 1", ShakeTime2, {190, 30, 0}, 1, 30, shake2AboveShake1},
        {"shake 2 of zero with shake 1 set", ShakeTime2, {190, 30, 0}, 1, 0, {}},
        {"shake 2 equal to cook time", ShakeTime2, {190, 0, 0}, 1, 190, shake2AboveShake1},
        {"shake 2 of zero without a cook time", ShakeTime2, {0, 0, 0}, 1, 0, shake2AboveShake1},
        {"shakes compare with the cook time alone", ShakeTime2, {100, 40, 0}, 1, 90, {}},
    };
    for (const SettingCase& item : cases) {
        // A fresh zeroed product for each case keeps one case's times from affecting the next
        // verdict.
        Product product{};
        product.cookTime = item.times.cookTime;
        product.shakeTime1 = item.times.shakeTime1;
        product.shakeTime2 = item.times.shakeTime2;
        const SettingVerdict verdict = ZK4Product_checkSetting(product, item.setting, item.value, item.tempUnit);
        // An empty expected message stands for acceptance, so this also demands that a refusal
        // comes with a text and, with the next check, that an acceptance has none.
        EXPECT_EQ(verdict.accepted, item.message.isEmpty()) << item.what;
        EXPECT_EQ(verdict.message.toStdString(), item.message.toStdString()) << item.what;
    }
}

// Shake 2 at 90 is fine by itself, being above 40 and below 100. Once stored, the shakes add up to
// 130, so the cook time of 100 that the product already has is refused when it is checked again.
TEST(ProductRulesTest, StoredShakeTimeChangesTheNextCookTimeVerdict)
{
    Product product{};
    product.cookTime = 100;
    product.shakeTime1 = 40;
    ASSERT_TRUE(ZK4Product_checkSetting(product, ProductSetting::ShakeTime2, 90, 1).accepted);
    ZK4Product_storeSetting(product, ProductSetting::ShakeTime2, 90);

    EXPECT_EQ(product.shakeTime2, 90);
    EXPECT_EQ(ZK4Product_checkSetting(product, ProductSetting::CookTime, 100, 1).message, shakeSum);
}

// Every setting gets a different value, so a store into the wrong field shows up. The fields are
// looked at directly before they are read through ZK4Product_settingValue, because a store and a
// read that swapped the same two fields would otherwise cancel out.
TEST(ProductRulesTest, StoresAndReadsEachSettingInItsOwnField)
{
    Product product{};
    ZK4Product_storeSetting(product, ProductSetting::CookTemp, 375);
    ZK4Product_storeSetting(product, ProductSetting::CookFlex, 9);
    ZK4Product_storeSetting(product, ProductSetting::CookTime, 3600);
    ZK4Product_storeSetting(product, ProductSetting::HoldTime, 5940);
    ZK4Product_storeSetting(product, ProductSetting::ShakeTime1, 10);
    ZK4Product_storeSetting(product, ProductSetting::ShakeTime2, 20);

    EXPECT_EQ(product.cookTemp, 375);
    EXPECT_EQ(product.cookFlex, 9);
    EXPECT_EQ(product.cookTime, 3600);
    EXPECT_EQ(product.holdTime, 5940);
    EXPECT_EQ(product.shakeTime1, 10);
    EXPECT_EQ(product.shakeTime2, 20);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::CookTemp), 375);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::CookFlex), 9);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::CookTime), 3600);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::HoldTime), 5940);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::ShakeTime1), 10);
    EXPECT_EQ(ZK4Product_settingValue(product, ProductSetting::ShakeTime2), 20);
}

class ProductNameDuplicateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The menu outlives a single test, so reloading it drops the names that earlier tests
        // wrote.
        ZK4Menus_loadDefaultLibrary();
        setName(2, 0, "FISH");
        setName(4, 0, "CHIPS");
    }

    static void setName(int slot, int language, const char* name)
    {
        // Copies the text and its NUL only; bytes further on in the field keep their old values.
        // The name and its NUL must fit the field, as strcpy does not check.
        std::strcpy(ZK4Menus_getProductsMenu()->products[slot].names[language], name);
    }

    static bool duplicate(int slot, int language, const char* name)
    {
        return ZK4Product_isNameDuplicate(*ZK4Menus_getProductsMenu(), slot, language, name);
    }
};

TEST_F(ProductNameDuplicateTest, ComparesTheSameLanguageOfOtherSlotsByteForByte)
{
    EXPECT_TRUE(duplicate(4, 0, "FISH"));
    EXPECT_FALSE(duplicate(4, 1, "FISH")) << "another language";
    EXPECT_FALSE(duplicate(2, 0, "FISH")) << "the product's own name";
    EXPECT_FALSE(duplicate(4, 0, "Fish")) << "case counts";
    EXPECT_FALSE(duplicate(4, 0, "FISH ")) << "a trailing space counts";
    EXPECT_FALSE(duplicate(4, 0, "FIS")) << "a prefix is not equal";
}

TEST_F(ProductNameDuplicateTest, EmptyNameIsNeverADuplicate)
{
    // Makes sure another slot really has an empty name, so that a plain comparison would find a
    // match for slot 5.
    setName(6, 0, "");
    EXPECT_FALSE(duplicate(5, 0, ""));
}

TEST_F(ProductNameDuplicateTest, FieldWithoutNulEndsAtTheFieldEnd)
{
    // Neither this array nor the field filled from it has a NUL, so the comparison has to stop at
    // the field size on both sides.
    char full[ZK4_PRODUCT_NAME_SIZE];
    std::memset(full, 'A', sizeof full);
    std::memcpy(ZK4Menus_getProductsMenu()->products[7].names[0], full, sizeof full);
    EXPECT_TRUE(duplicate(8, 0, full));
    // One letter shorter and ended by a NUL, so it differs from the full field only in the last
    // byte.
    EXPECT_FALSE(duplicate(8, 0, std::string(ZK4_PRODUCT_NAME_SIZE - 1, 'A').c_str()));
}

// Saving a name: the stored bytes as a case sets them up, the box's text, and the field expected afterwards.
struct SaveNameCase
{
    const char* what;
    QByteArray stored; // the first bytes of the field; the rest are zeros
    QString text;
    QByteArray expected; // the first bytes of the field afterwards; the rest are zeros
};

TEST_F(ProductNameDuplicateTest, SavingANameKeepsAnUnchangedOneByteForByteAndCutsALongOneToFitItsNul)
{
    // U+FFFD takes three bytes in UTF-8. Twenty of them make 60 bytes, too many for the field with
    // a NUL, and the cut leaves 19 whole characters, 57 bytes.
    const QByteArray fffd = "\xEF\xBF\xBD";
    // A name counts as unchanged when the box's text equals the decoded field. Twenty 0xFF bytes
    // decode to twenty U+FFFD, and encoding those again would replace 20 bytes with others, so the
    // field must be left alone. The explicit length of 9 keeps the bytes behind the NUL in the
    // test data.
    const SaveNameCase cases[] = {
        {"unchanged ill-formed bytes", QByteArray(20, '\xFF'), QString(20, QChar::ReplacementCharacter),
         QByteArray(20, '\xFF')},
        {"unchanged, a field without NUL", QByteArray(ZK4_PRODUCT_NAME_SIZE, '\xFF'),
         QString(ZK4_PRODUCT_NAME_SIZE, QChar::ReplacementCharacter), QByteArray(ZK4_PRODUCT_NAME_SIZE, '\xFF')},
        {"unchanged, bytes behind the NUL", QByteArray("LUNCH\0AST", 9), u"LUNCH"_s, QByteArray("LUNCH\0AST", 9)},
        {"unchanged truncated sequence", QByteArray("\xE3\x81\x41"), u"\uFFFDA"_s, QByteArray("\xE3\x81\x41")},
        {"changed: zero-filled", QByteArray("LUNCH\0AST", 9), u"LUNCHES"_s, QByteArray("LUNCHES")},
        {"changed: one character less of twenty U+FFFD", QByteArray(20, '\xFF'),
         QString(19, QChar::ReplacementCharacter), fffd.repeated(19)},
        {"changed: 60 bytes cut at a character boundary", QByteArray(), QString(20, QChar::ReplacementCharacter),
         fffd.repeated(19)},
        {"changed: emptied", QByteArray("LUNCH"), QString(), QByteArray()},
    };
    for (const SaveNameCase& c : cases) {
        char* field = ZK4Menus_getProductsMenu()->products[5].names[1];
        // Clears what the previous case left, since the stored bytes may cover only the start of
        // the field.
        std::memset(field, 0, ZK4_PRODUCT_NAME_SIZE);
        std::memcpy(field, c.stored.constData(), std::size_t(c.stored.size()));

        EXPECT_TRUE(ZK4Product_saveName(*ZK4Menus_getProductsMenu(), 5, 1, c.text).accepted) << c.what;

        QByteArray expected = c.expected;
        // Padding to the full width makes the comparison cover the bytes behind the name too, so a
        // leftover "AST" after a changed name would fail.
        expected.append(QByteArray(ZK4_PRODUCT_NAME_SIZE - expected.size(), '\0'));
        EXPECT_EQ(QByteArray(field, ZK4_PRODUCT_NAME_SIZE), expected) << c.what;
    }
}

TEST_F(ProductNameDuplicateTest, SavingAnotherProductsNameIsRefusedAndWritesNothing)
{
    // A copy of the whole record, so the comparison below notices a write to any field, not just
    // to the name.
    const Product before = ZK4Menus_getProductsMenu()->products[4];
    const SettingVerdict verdict = ZK4Product_saveName(*ZK4Menus_getProductsMenu(), 4, 0, u"FISH"_s);
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.message, u"Product name is duplicated!"_s);
    EXPECT_EQ(std::memcmp(&before, &ZK4Menus_getProductsMenu()->products[4], sizeof before), 0);
    EXPECT_TRUE(ZK4Product_saveName(*ZK4Menus_getProductsMenu(), 4, 1, u"FISH"_s).accepted) << "another language";
}

TEST(ProductRulesTest, ClearLeavesAnEmptySlotAndKeepsCrcSlotAndReservedBytes)
{
    Product product;
    // A non-zero pattern in every byte tells the two outcomes apart: a field that reads 0 was
    // really cleared, and one that still reads 0xA5 was left untouched.
    std::memset(&product, 0xA5, sizeof product);
    ZK4Product_clear(product);

    for (const auto& name : product.names)
        for (char byte : name)
            ASSERT_EQ(byte, 0);
    EXPECT_EQ(product.holdTime, 0);
    EXPECT_EQ(product.cookTime, 0);
    // An empty slot is not all zeros. 32 is the lowest Fahrenheit temperature the setting check
    // accepts, and it also lies within the Celsius range.
    EXPECT_EQ(product.cookTemp, 32);
    EXPECT_EQ(product.cookFlex, 4);
    EXPECT_EQ(product.shakeTime1, 0);
    EXPECT_EQ(product.shakeTime2, 0);
    EXPECT_EQ(product.groupMask, 1);
    EXPECT_EQ(product.imageIndex, 0);
    EXPECT_EQ(product.enabled, 0);
    EXPECT_EQ(product.aifEnabled, 1);
    // Two untouched pattern bytes read together as one 16-bit value.
    EXPECT_EQ(product.recordCrc, 0xA5A5);
    EXPECT_EQ(product.productSlot, 0xA5);
    EXPECT_EQ(product.reserved583, 0xA5);
    EXPECT_EQ(product.reserved591, 0xA5);
    EXPECT_EQ(product.reserved600[39], 0xA5);
}

} // namespace
