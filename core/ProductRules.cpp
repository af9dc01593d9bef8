/*
 * Judges, formats and stores the settings and names of a product. Settings with fixed limits take
 * them from ZK4Product_settingRange, while the shake times are held against the product's other
 * times. Checking and storing a setting are separate calls: ZK4Product_storeSetting writes what it
 * is given, so the check has to come first. For names ZK4Product_saveName does both, and leaves
 * the library as it was when the name is refused.
 */
#include "ProductRules.h"

#include "NameField.h"
#include "TimeValues.h"

#include <cstring>

namespace {

constexpr int maximumCookFlex = 9;
constexpr int minimumCelsius = 0;
constexpr int maximumCelsius = 190;
// The lower limits are the same temperature, 0 °C being 32 °F, but the upper ones are not exact
// conversions: 190 °C is 374 °F.
constexpr int minimumFahrenheit = 32;
constexpr int maximumFahrenheit = 375;
// Times are in seconds: 3600 is 60 minutes and 5940 is 99 minutes.
constexpr int maximumCookTime = 3600;
constexpr int maximumHoldTime = 5940;

const QString outOfRange = QStringLiteral("Value is out of valid range! ");

SettingVerdict accepted()
{
    return {true, QString()};
}

SettingVerdict refused(const QString& reason)
{
    return {false, outOfRange + reason};
}

// The unit follows the upper value only; a caller that wants it after the lower one too puts it
// into separator, as checkCookTemp does.
SettingVerdict refusedRange(const QString& lower, const QString& separator, const QString& upper,
                            const QString& unit = QString())
{
    return refused(QStringLiteral("Valid range is from ") + lower + separator + upper + unit);
}

SettingVerdict refusedTimeRange(int maximum)
{
    return refusedRange(Utility_getTimeString(std::uint16_t(0)), QStringLiteral(" to "),
                        Utility_getTimeString(std::uint16_t(maximum)));
}

// Both ends belong to the range: a Celsius temperature of 190 passes, 191 does not.
bool within(int value, const SettingRange& range)
{
    return value >= range.lower && value <= range.upper;
}

SettingVerdict checkCookTemp(int value, std::uint8_t tempUnit)
{
    // Reading the optional without a test is allowed because CookTemp has a range in either unit.
    // The same line for a shake time would read an empty optional.
    const SettingRange range = *ZK4Product_settingRange(ProductSetting::CookTemp, tempUnit);
    if (within(value, range))
        return accepted();
    const QString unit = Utility_getTempUnitSuffix(tempUnit);
    return refusedRange(QString::number(range.lower), unit + QStringLiteral(" to "), QString::number(range.upper),
                        unit);
}

// A cook time equal to the sum passes: shakes of 60 and 120 s allow 180 s but not 179 s.
SettingVerdict checkCookTime(const Product& product, int seconds)
{
    // The sum of the shake times is compared first and in full: with shakes of 1900 and 2100 s even the
    // longest cook time is refused with this message rather than the range message.
    if (seconds < int(product.shakeTime1) + int(product.shakeTime2))
        return refused(QStringLiteral("cook time must not be less than\nshake 1 time + shake 2 time"));
    // The temperature unit has no bearing on times, so 0 is as good as any other value.
    if (!within(seconds, *ZK4Product_settingRange(ProductSetting::CookTime, 0)))
        return refusedTimeRange(maximumCookTime);
    return accepted();
}

// A second shake of 0 means there is none and is left out of the comparison, as no time is less
// than 0. With a cook time of 300 s, 299 passes when shake 2 is 0, but 199 is the most when shake
// 2 is 200.
SettingVerdict checkShakeTime1(const Product& product, int seconds)
{
    if (product.shakeTime2 == 0)
        return seconds < product.cookTime ? accepted() : refused(QStringLiteral("Value must be less than cook time"));
    if (seconds < product.cookTime && seconds < product.shakeTime2)
        return accepted();
    return refused(QStringLiteral("Value must be less than cook time\nand less than shake 2 time"));
}

// 0 passes although it is not more than shake 1, since it stands for no second shake. With a cook
// time of 300 s and shake 1 at 100 s, 0 and 101 to 299 pass, while 100 and 300 are refused.
SettingVerdict checkShakeTime2(const Product& product, int seconds)
{
    if (seconds < product.cookTime && (seconds == 0 || seconds > product.shakeTime1))
        return accepted();
    return refused(QStringLiteral("Value must be less than cook time\nand more than shake 1 time"));
}

} // namespace

// product supplies the times that a new cook or shake time is compared with, so the verdict holds
// for its present values; changing one of them calls for a new check of the others.
SettingVerdict ZK4Product_checkSetting(const Product& product, ProductSetting setting, int value, std::uint8_t tempUnit)
{
    switch (setting) {
    case ProductSetting::CookTemp:
        return checkCookTemp(value, tempUnit);
    case ProductSetting::CookFlex:
        if (within(value, *ZK4Product_settingRange(setting, tempUnit)))
            return accepted();
        return refusedRange(QString::number(0), QStringLiteral(" to "), QString::number(maximumCookFlex));
    case ProductSetting::CookTime:
        return checkCookTime(product, value);
    case ProductSetting::HoldTime:
        return within(value, *ZK4Product_settingRange(setting, tempUnit)) ? accepted()
                                                                          : refusedTimeRange(maximumHoldTime);
    case ProductSetting::ShakeTime1:
        return checkShakeTime1(product, value);
    case ProductSetting::ShakeTime2:
        return checkShakeTime2(product, value);
    }
    // Reached by a value outside the enumeration, as each case above returns.
    return accepted();
}

std::optional<SettingRange> ZK4Product_settingRange(ProductSetting setting, std::uint8_t tempUnit)
{
    switch (setting) {
    case ProductSetting::CookTemp:
        // 0 is Celsius; any other unit counts as Fahrenheit.
        if (tempUnit == 0)
            return SettingRange{minimumCelsius, maximumCelsius};
        return SettingRange{minimumFahrenheit, maximumFahrenheit};
    case ProductSetting::CookFlex:
        return SettingRange{0, maximumCookFlex};
    case ProductSetting::CookTime:
        return SettingRange{0, maximumCookTime};
    case ProductSetting::HoldTime:
        return SettingRange{0, maximumHoldTime};
    case ProductSetting::ShakeTime1:
    case ProductSetting::ShakeTime2:
        // The limits of a shake time move with the other times, so there is no fixed range to give
        // and callers must test the result before using it.
        break;
    }
    return std::nullopt;
}

int ZK4Product_settingValue(const Product& product, ProductSetting setting)
{
    switch (setting) {
    case ProductSetting::CookTemp:
        return product.cookTemp;
    case ProductSetting::CookFlex:
        return product.cookFlex;
    case ProductSetting::CookTime:
        return product.cookTime;
    case ProductSetting::HoldTime:
        return product.holdTime;
    case ProductSetting::ShakeTime1:
        return product.shakeTime1;
    case ProductSetting::ShakeTime2:
        return product.shakeTime2;
    }
    return 0;
}

QString ZK4Product_settingText(ProductSetting setting, int value, std::uint8_t tempUnit)
{
    if (setting == ProductSetting::CookTemp)
        return QString::number(value) + Utility_getTempUnitSuffix(tempUnit);
    if (setting == ProductSetting::CookFlex)
        return QString::number(value);
    // The cast keeps the low 16 bits: 65536 would be shown as 0.
    return Utility_getTimeString(std::uint16_t(value));
}

// Stores without judging. The casts wrap silently, so a cook flex of 256 would be stored as 0.
void ZK4Product_storeSetting(Product& product, ProductSetting setting, int value)
{
    switch (setting) {
    case ProductSetting::CookTemp:
        product.cookTemp = std::uint16_t(value);
        break;
    case ProductSetting::CookFlex:
        product.cookFlex = std::uint8_t(value);
        break;
    case ProductSetting::CookTime:
        product.cookTime = std::uint16_t(value);
        break;
    case ProductSetting::HoldTime:
        product.holdTime = std::uint16_t(value);
        break;
    case ProductSetting::ShakeTime1:
        product.shakeTime1 = std::uint16_t(value);
        break;
    case ProductSetting::ShakeTime2:
        product.shakeTime2 = std::uint16_t(value);
        break;
    }
}

// name is compared byte by byte in one language, so a difference in case makes a different name.
// Products without a name do not count as duplicates of each other.
bool ZK4Product_isNameDuplicate(const ProductLibrary& library, int slot, int language, const char* name)
{
    if (name[0] == '\0')
        return false;
    for (int other = 0; other < ZK4_PRODUCT_COUNT; ++other) {
        // The slot itself is skipped because it may already hold the name, as it does when an
        // import judges its trial copy. The length bound keeps the comparison inside the field
        // even if it has no NUL.
        if (other != slot && std::strncmp(library.products[other].names[language], name, ZK4_PRODUCT_NAME_SIZE) == 0)
            return true;
    }
    return false;
}

namespace {

// The bytes name stands for as the product's name in language: the stored bytes exactly when name is the stored
// name as it decodes (so bytes that decode to U+FFFD survive), else its UTF-8 cut to fit the NUL, zero-filled.
// True when name is the stored one.
bool nameField(const ProductLibrary& library, int slot, int language, const QString& name,
               char (&field)[ZK4_PRODUCT_NAME_SIZE])
{
    const char* stored = library.products[slot].names[language];
    // Encoding the decoded text again would not do here: a byte that decoded to U+FFFD would come
    // back as the three bytes EF BF BD.
    if (name == Utility_convertUtf8ToUnicode(stored, ZK4_PRODUCT_NAME_SIZE)) {
        std::memcpy(field, stored, sizeof field);
        return true;
    }
    Utility_copyNameZeroFill(field, sizeof field, Utility_convertUnicodeToUtf8(name));
    return false;
}

} // namespace

SettingVerdict ZK4Product_checkName(const ProductLibrary& library, int slot, int language, const QString& name)
{
    char field[ZK4_PRODUCT_NAME_SIZE];
    // The name is compared as it would be stored, so two long names that differ only in the part
    // cut off are duplicates.
    nameField(library, slot, language, name, field);
    if (ZK4Product_isNameDuplicate(library, slot, language, field))
        return {false, QStringLiteral("Product name is duplicated!")};
    return accepted();
}

SettingVerdict ZK4Product_saveName(ProductLibrary& library, int slot, int language, const QString& name)
{
    SettingVerdict verdict = ZK4Product_checkName(library, slot, language, name);
    char field[ZK4_PRODUCT_NAME_SIZE];
    // The library is written when the name is both accepted and different; an unchanged name keeps
    // its bytes.
    if (verdict.accepted && !nameField(library, slot, language, name, field))
        std::memcpy(library.products[slot].names[language], field, sizeof field);
    return verdict;
}

// The fields are set one by one because an empty product is not all zeros: temperature, flex,
// group mask and aifEnabled start from other values.
void ZK4Product_clear(Product& product)
{
    std::memset(product.names, 0, sizeof product.names);
    product.holdTime = 0;
    product.cookTime = 0;
    // 32 is valid in either unit: the lowest Fahrenheit temperature, and well inside 0 to 190 °C.
    product.cookTemp = 32;
    product.cookFlex = 4;
    product.shakeTime1 = 0;
    product.shakeTime2 = 0;
    product.groupMask = 1;
    product.imageIndex = 0;
    product.enabled = 0;
    product.aifEnabled = 1;
}

QString ZK4Product_settingCaption(ProductSetting setting)
{
    switch (setting) {
    case ProductSetting::CookTemp:
        return QStringLiteral("Cook Temp");
    case ProductSetting::CookFlex:
        // The caption differs from the name in the code: users know the cook flex as
        // "Sensitivity".
        return QStringLiteral("Sensitivity");
    case ProductSetting::CookTime:
        return QStringLiteral("Cook Time");
    case ProductSetting::HoldTime:
        return QStringLiteral("Hold Time");
    case ProductSetting::ShakeTime1:
        return QStringLiteral("Shake 1");
    case ProductSetting::ShakeTime2:
        return QStringLiteral("Shake 2");
    }
    return QString();
}
