/*
 * Edits the group record and keeps the products' masks in step with it. Callers pass a group index
 * from 0, while the arrays and mask bits use the slot, one higher. Most entry points first check
 * the index against the user group count, which is 0 for a damaged record. Saving a name runs the
 * same check that callers can run alone, then rebuilds the bytes and stores them.
 */
#include "GroupRules.h"

#include "Library.h"
#include "NameField.h"

#include <algorithm>
#include <cstring>

namespace {

bool isGroup(const ProductGroups_Tag& groups, int group)
{
    return group >= 0 && group < ZK4Groups_userGroupCount(groups);
}

void clearSlot(ProductGroups_Tag& groups, int slot)
{
    groups.groupOn[slot] = 0;
    for (auto& languageNames : groups.names)
        std::fill_n(languageNames[slot], ZK4_GROUP_NAME_SIZE, '\0');
}

bool isReservedName(const QString& text, int language)
{
    if (language < 0 || language >= ZK4_LANGUAGE_COUNT)
        return true;
    return text.toUpper() == ZK4Menus_allRecipesName(language);
}

bool isDuplicateName(const ProductGroups_Tag& groups, int group, int language, const char* name)
{
    for (int other = 0; other < ZK4Groups_userGroupCount(groups); ++other) {
        // strncmp stops at the NUL, so leftover bytes behind a shorter name do not count as a
        // difference.
        if (other != group && std::strncmp(name, groups.names[language][other + 1], ZK4_GROUP_NAME_SIZE) == 0)
            return true;
    }
    return false;
}

// The bytes text stands for as the name of the group's slot in language: the stored bytes exactly when text is
// the stored name as it decodes (so bytes that decode to U+FFFD survive), else its UTF-8, zero-filled. False
// when the UTF-8 does not fit the field with its NUL. The language must be one of the ten.
bool nameBytes(const ProductGroups_Tag& groups, int slot, int language, const QString& text,
               char (&work)[ZK4_GROUP_NAME_SIZE])
{
    const char* stored = groups.names[language][slot];
    if (text == Utility_convertUtf8ToUnicode(stored, ZK4_GROUP_NAME_SIZE)) {
        std::memcpy(work, stored, sizeof work);
        return true;
    }
    const char* utf8 = Utility_convertUnicodeToUtf8(text);
    // work is filled before the length is tested, so its content may be used only when the result
    // is true.
    Utility_copyNameZeroFill(work, sizeof work, utf8);
    return std::strlen(utf8) < std::size_t(ZK4_GROUP_NAME_SIZE);
}

} // namespace

int ZK4Groups_userGroupCount(const ProductGroups_Tag& groups)
{
    return groups.groupCount <= ZK4_MAX_USER_GROUPS ? groups.groupCount : 0;
}

GroupAddResult ZK4Groups_add(ProductGroups_Tag& groups)
{
    // The raw count is used here: ZK4Groups_userGroupCount would turn a damaged count above seven
    // into 0 and let the add go through.
    const int count = groups.groupCount;
    if (count >= ZK4_MAX_USER_GROUPS)
        return {false, -1, QStringLiteral("Can not add new group. Max groups count reached!")};
    groups.groupCount = std::uint8_t(count + 1);
    clearSlot(groups, count + 1);
    return {true, count, QString()};
}

int ZK4Groups_delete(ProductGroups_Tag& groups, ProductLibrary& library, int group)
{
    if (!isGroup(groups, group))
        return -1;
    const int slot = group + 1;
    const int count = groups.groupCount - 1;
    groups.groupCount = std::uint8_t(count);
    // Runs upwards so that each slot is read before it is overwritten. With five groups, deleting
    // group 1 copies slots 3 to 5 into 2 to 4, and slot 5 is then cleared.
    for (int i = slot; i <= count; ++i) {
        groups.groupOn[i] = groups.groupOn[i + 1];
        for (auto& languageNames : groups.names)
            Utility_copyName(languageNames[i], ZK4_GROUP_NAME_SIZE, languageNames[i + 1]);
    }
    clearSlot(groups, count + 1);
    for (Product& product : library.products) {
        if (product.enabled != 0)
            product.groupMask = ZK4Groups_removeMaskBit(product.groupMask, slot);
    }
    if (count == 0)
        return -1;
    // Deleting group 2 of three leaves two, so min(2, 1) selects group 1, the new last one.
    return std::min(group, count - 1);
}

std::uint8_t ZK4Groups_removeMaskBit(std::uint8_t mask, int slot)
{
    if (slot < 1 || slot > ZK4_MAX_USER_GROUPS)
        return mask;
    // For mask 0xB6 and slot 2, the bits above are 0xB0, shifted down to 0x58; the bits below are
    // 0x02; together they give 0x5A.
    const unsigned above = (mask & (0xFFu << (slot + 1))) >> 1;
    const unsigned below = mask & (0xFFu >> (ZK4_GROUP_SLOTS - slot));
    return std::uint8_t((above | below) & 0xFFu);
}

void ZK4Groups_setOn(ProductGroups_Tag& groups, int group, bool on)
{
    if (group < 0 || group >= ZK4_MAX_USER_GROUPS)
        return;
    if (on) {
        std::fill(std::begin(groups.groupOn), std::end(groups.groupOn), std::uint8_t(0));
        groups.groupOn[group + 1] = 1;
    } else {
        groups.groupOn[group + 1] = 0;
    }
}

bool ZK4Groups_setMember(const ProductGroups_Tag& groups, ProductLibrary& library, int product, int group, bool member)
{
    if (product < 0 || product >= ZK4_PRODUCT_COUNT || !isGroup(groups, group))
        return false;
    Product& target = library.products[product];
    if (target.enabled == 0)
        return false;
    // Group 2 is slot 3, so its bit is 0x08.
    const auto bit = std::uint8_t(1u << (group + 1));
    target.groupMask = member ? std::uint8_t(target.groupMask | bit) : std::uint8_t(target.groupMask & ~bit);
    return true;
}

GroupNameResult ZK4Groups_checkGroupName(const ProductGroups_Tag& groups, int group, int language, const QString& text)
{
    if (!isGroup(groups, group))
        return {GroupNameOutcome::NoGroup, QString()};
    if (text.isEmpty())
        return {GroupNameOutcome::Empty, QStringLiteral("Group name could not be empty!")};

    // This also refuses a language outside the table, so it has to come before nameBytes and
    // isDuplicateName, which index the names by language unchecked.
    if (isReservedName(text, language))
        return {GroupNameOutcome::Reserved, u'"' + text + QStringLiteral("\" group name is reserved!")};
    char work[ZK4_GROUP_NAME_SIZE];
    if (!nameBytes(groups, group + 1, language, text, work))
        return {GroupNameOutcome::TooLong, QStringLiteral("Group name is too long!")};
    if (isDuplicateName(groups, group, language, work))
        return {GroupNameOutcome::Duplicate, QStringLiteral("Group name is duplicated!")};
    return {GroupNameOutcome::Stored, QString()};
}

GroupNameResult ZK4Groups_saveGroupName(ProductGroups_Tag& groups, int group, int language, const QString& text)
{
    GroupNameResult result = ZK4Groups_checkGroupName(groups, group, language, text);
    if (result.outcome != GroupNameOutcome::Stored)
        return result;

    const int slot = group + 1;
    char work[ZK4_GROUP_NAME_SIZE];
    // The result can be ignored because the check above has already found that these bytes fit.
    nameBytes(groups, slot, language, text, work);
    Utility_copyName(groups.names[language][slot], ZK4_GROUP_NAME_SIZE, work);
    for (int other = 0; other < ZK4_LANGUAGE_COUNT; ++other) {
        if (other != language && groups.names[other][slot][0] == '\0')
            Utility_copyName(groups.names[other][slot], ZK4_GROUP_NAME_SIZE, work);
    }
    return result;
}

int ZK4Groups_nameInputLimit(int language)
{
    // This counts characters, not bytes: nine Katakana at three bytes each fill the 27 exactly,
    // but ten Korean syllables need 30, so the length check is still needed.
    return language == ZK4_KATAKANA ? 9 : 10;
}
