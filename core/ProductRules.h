#pragma once

// The editing rules of a product that need no widget: the values each setting accepts with the warning that
// refuses the others, the duplicate-name test, and the empty slot that deleting a product leaves.

#include "Records.h"

#include <QString>
#include <cstdint>
#include <optional>

// The settings edited through the number and time editors. Times are whole seconds.
enum class ProductSetting
{
    CookTemp,
    CookFlex,
    CookTime,
    HoldTime,
    ShakeTime1,
    ShakeTime2
};

struct SettingVerdict
{
    bool accepted = false;
    QString message; // the warning shown for a refused value; empty when accepted
};

// Judges value for the setting of product against the fixed ranges and, for the times, the product's other
// times. tempUnit is the library's unit flag: 0 Celsius, anything else Fahrenheit. The value is taken in full,
// so a value beyond the 16-bit fields is judged, never a remainder of it.
SettingVerdict ZK4Product_checkSetting(const Product& product, ProductSetting setting, int value,
                                       std::uint8_t tempUnit);

// The caption that names the setting beside its display, "Cook Temp" to "Shake 2".
QString ZK4Product_settingCaption(ProductSetting setting);

// The fixed bounds of a setting, both included. The shake times have none: the cook time bounds them.
struct SettingRange
{
    int lower = 0;
    int upper = 0;
};
std::optional<SettingRange> ZK4Product_settingRange(ProductSetting setting, std::uint8_t tempUnit);

// Every setting, in the order the products view shows them.
inline constexpr ProductSetting ZK4_PRODUCT_SETTINGS[] = {ProductSetting::CookTemp,   ProductSetting::CookTime,
                                                          ProductSetting::CookFlex,   ProductSetting::HoldTime,
                                                          ProductSetting::ShakeTime1, ProductSetting::ShakeTime2};

// The stored value of the setting.
int ZK4Product_settingValue(const Product& product, ProductSetting setting);

// The setting's value as its display shows it: a temperature followed at once by the library's unit, the
// sensitivity in digits, a time as time text.
QString ZK4Product_settingText(ProductSetting setting, int value, std::uint8_t tempUnit);

// Writes a value that ZK4Product_checkSetting accepted.
void ZK4Product_storeSetting(Product& product, ProductSetting setting, int value);

// True when name (UTF-8, ended by a NUL or by the end of a name field) is not empty and equals, byte for byte up
// to its NUL, the name in language of a product slot other than slot. An empty name is never a duplicate.
bool ZK4Product_isNameDuplicate(const ProductLibrary& library, int slot, int language, const char* name);

// Judges name (the name entry box's text without carriage returns) as the name of product slot in language, as
// the box's commit does: refused with the editor's warning when another product already holds it.
SettingVerdict ZK4Product_checkName(const ProductLibrary& library, int slot, int language, const QString& name);

// Stores name as the name of product slot in language when ZK4Product_checkName lets it through; a refused name
// writes nothing. A changed name is converted to UTF-8, cut after the last whole character that fits before
// the NUL, and copied into the zeroed field.
//
// For both, a name equal to the stored name as it decodes stands for the field's bytes exactly, including bytes
// that decode to U+FFFD and a field without NUL: it is tested as those bytes and leaves them as they are.
SettingVerdict ZK4Product_saveName(ProductLibrary& library, int slot, int language, const QString& name);

// Empties the product the way an unused slot of the built-in library is empty: every name cleared, the times
// 0, 32 degrees, sensitivity 4, the all-recipes group only, picture 0, disabled, AIF on. The CRC, the slot
// number and the reserved bytes keep their values.
void ZK4Product_clear(Product& product);
