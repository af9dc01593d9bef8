/*
 * Checks the rules for product groups on records held in memory: adding, deleting, switching on,
 * renaming and membership. A group is numbered from 0 in the calls but lives in slot group + 1 of
 * the names and switches, and bit n of a product's groupMask stands for slot n. makeRecords builds
 * the start state, small helpers read raw fields, and sameGroups compares whole records to show
 * that a refused call changed nothing. Several expected values take in the bytes behind a name's
 * NUL, since those belong to the stored record too.
 */
#include "GroupRules.h"

#include "NameField.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The records are large; keep them off the stack.
struct Records
{
    std::unique_ptr<ProductGroups_Tag> groups = std::make_unique<ProductGroups_Tag>();
    std::unique_ptr<ProductLibrary> library = std::make_unique<ProductLibrary>();
};

Records makeRecords(int groupCount)
{
    Records records;
    // Zeroing the raw memory gives slotIsClear and sameGroups, which look at bytes rather than at
    // texts, a known start.
    std::memset(records.groups.get(), 0, sizeof(ProductGroups_Tag));
    std::memset(records.library.get(), 0, sizeof(ProductLibrary));
    records.groups->groupCount = std::uint8_t(groupCount);
    for (Product& product : records.library->products) {
        product.enabled = 1;
        // Each product starts enabled with only bit 0 set, so a product that a test leaves alone
        // still has the mask 1.
        product.groupMask = 1;
    }
    return records;
}

// Takes the slot before the language, while the array is indexed by language first.
void setName(ProductGroups_Tag& groups, int slot, int language, const char* name)
{
    Utility_copyNameZeroFill(groups.names[language][slot], ZK4_GROUP_NAME_SIZE, name);
}

void setNameInAllLanguages(ProductGroups_Tag& groups, int slot, const std::string& name)
{
    // The language number ends each name, as in LUNCH-4, so a name that lands in the wrong
    // language shows up.
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        setName(groups, slot, language, (name + "-" + std::to_string(language)).c_str());
}

// Returns the whole field, with the bytes behind the NUL; name below stops at the NUL, or at the
// field's end if there is none.
std::string field(const ProductGroups_Tag& groups, int slot, int language)
{
    return std::string(groups.names[language][slot], ZK4_GROUP_NAME_SIZE);
}

std::string name(const ProductGroups_Tag& groups, int slot, int language)
{
    return std::string(groups.names[language][slot], strnlen(groups.names[language][slot], ZK4_GROUP_NAME_SIZE));
}

// True only if the slot is switched off and each language's field is zero to its last byte; an
// empty name with old bytes behind its NUL does not count.
bool slotIsClear(const ProductGroups_Tag& groups, int slot)
{
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        if (field(groups, slot, language) != std::string(ZK4_GROUP_NAME_SIZE, '\0'))
            return false;
    }
    return groups.groupOn[slot] == 0;
}

bool sameGroups(const ProductGroups_Tag& a, const ProductGroups_Tag& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(GroupRulesTest, RemovingAMaskBitKeepsTheBitsBelowAndMovesTheBitsAboveDown)
{
    struct Case
    {
        std::uint8_t mask;
        int slot;
        std::uint8_t expected;
    };
    // Mask 0b1011 without slot 2: bits 0 and 1 stay, bit 2 drops out and bit 3 moves to bit 2,
    // which gives 0b0111. Slots 0, 8 and -1 are no user groups and leave the mask as it was.
    const Case cases[] = {
        {0b1011, 2, 0b0111},      {0b0101, 2, 0b0001},
        {0b0001, 2, 0b0001},      {0b0011, 1, 0b0001},
        {0b0110, 1, 0b0010},      {0xFF, 1, 0x7F},
        {0b1000'0001, 7, 0b0001}, {0b1000'0000, 7, 0},
        {0xFF, 7, 0x7F},          {0b1100'0011, 6, 0b0100'0011},
        {0xAB, 0, 0xAB},          {0xAB, 8, 0xAB},
        {0xAB, -1, 0xAB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZK4Groups_removeMaskBit(c.mask, c.slot), c.expected) << "mask " << int(c.mask) << " slot " << c.slot;
    }
}

TEST(GroupRulesTest, AddAppendsAnEmptySwitchedOffGroup)
{
    for (int count = 0; count < ZK4_MAX_USER_GROUPS; ++count) {
        Records records = makeRecords(count);
        ProductGroups_Tag& groups = *records.groups;
        const int slot = count + 1;
        // The free slot is filled first, so the test shows that adding clears what an earlier
        // group left there.
        setNameInAllLanguages(groups, slot, "LEFTOVER");
        groups.groupOn[slot] = 1;

        const GroupAddResult result = ZK4Groups_add(groups);

        EXPECT_TRUE(result.added);
        EXPECT_EQ(result.group, count);
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_EQ(groups.groupCount, count + 1);
        EXPECT_TRUE(slotIsClear(groups, slot)) << "slot " << slot;
    }
}

TEST(GroupRulesTest, AddLeavesTheProductsMasksAlone)
{
    Records records = makeRecords(3);
    // Bit 4 belongs to the slot the fourth group is about to take. Adding keeps it, so this
    // product is a member of the new group from the start.
    records.library->products[5].groupMask = 0b1'0001;

    ZK4Groups_add(*records.groups);

    EXPECT_EQ(records.library->products[5].groupMask, 0b1'0001);
}

TEST(GroupRulesTest, AddIsRefusedOnceSevenGroupsExist)
{
    for (int count : {7, 8, 255}) {
        Records records = makeRecords(count);
        const ProductGroups_Tag before = *records.groups;

        const GroupAddResult result = ZK4Groups_add(*records.groups);

        EXPECT_FALSE(result.added);
        EXPECT_EQ(result.message, u"Can not add new group. Max groups count reached!"_s);
        EXPECT_TRUE(sameGroups(*records.groups, before)) << "count " << count;
    }
}

TEST(GroupRulesTest, DeletingAMiddleGroupMovesTheLaterGroupsDown)
{
    Records records = makeRecords(3);
    ProductGroups_Tag& groups = *records.groups;
    setNameInAllLanguages(groups, 1, "BREAKFAST");
    setNameInAllLanguages(groups, 2, "BREAKFAST");
    setNameInAllLanguages(groups, 3, "LUNCH");
    std::memset(groups.names[4][3], 'X', ZK4_GROUP_NAME_SIZE); // a field without a NUL, as a foreign file may hold
    groups.groupOn[3] = 1;
    Product* products = records.library->products;
    // Deleting group 1 takes out bit 2: 0b1011 becomes 0b0111, 0b0101 becomes 0b0001 and 0b1001
    // becomes 0b0101.
    products[0].groupMask = 0b1011;
    products[1].groupMask = 0b0101;
    products[2].groupMask = 0b1001;
    products[3].enabled = 0;
    products[3].groupMask = 0b1110'0101;
    products[4].enabled = 2;
    products[4].groupMask = 0b1101;

    // The returned 1 is the group to select next: the former group 2, which has moved into this
    // place.
    EXPECT_EQ(ZK4Groups_delete(groups, *records.library, 1), 1);

    EXPECT_EQ(groups.groupCount, 2);
    EXPECT_EQ(groups.groupOn[2], 1);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        EXPECT_EQ(name(groups, 1, language), "BREAKFAST-" + std::to_string(language));
        if (language == 4) {
            EXPECT_EQ(field(groups, 2, language), std::string(ZK4_GROUP_NAME_SIZE, 'X'));
            continue;
        }
        // Moved by a string copy: the tail of the longer name that was there stays behind the NUL.
        const std::string digit = std::to_string(language);
        // LUNCH-0 and its NUL cover the first 8 bytes of BREAKFAST-0, so T-0 and the old NUL
        // remain in bytes 8 to 11.
        EXPECT_EQ(field(groups, 2, language).substr(0, 12), "LUNCH-" + digit + '\0' + "T-" + digit + '\0');
    }
    EXPECT_TRUE(slotIsClear(groups, 3));
    EXPECT_EQ(products[0].groupMask, 0b0111);
    EXPECT_EQ(products[1].groupMask, 0b0001);
    EXPECT_EQ(products[2].groupMask, 0b0101);
    EXPECT_EQ(products[3].groupMask, 0b1110'0101) << "a disabled product keeps its mask";
    EXPECT_EQ(products[4].groupMask, 0b0101) << "any enabled value but 0 counts as enabled";
    EXPECT_EQ(products[5].groupMask, 0b0001);
}

TEST(GroupRulesTest, DeletingMovesTheSelectionToTheNewLastGroupOrNowhere)
{
    struct Case
    {
        int count;
        int group;
        int selected;
    };
    // The selection keeps its number while a group remains there, otherwise it falls to the new
    // last group: deleting group 0 of 3 selects 0, deleting group 2 of 3 selects 1. With no group
    // left it is -1.
    const Case cases[] = {{3, 2, 1}, {3, 0, 0}, {7, 6, 5}, {1, 0, -1}};
    for (const Case& c : cases) {
        Records records = makeRecords(c.count);
        for (int slot = 1; slot <= c.count; ++slot) {
            // Appending, not "G" + std::to_string(slot): GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
            std::string label = "G";
            label += std::to_string(slot);
            setNameInAllLanguages(*records.groups, slot, label);
        }

        EXPECT_EQ(ZK4Groups_delete(*records.groups, *records.library, c.group), c.selected)
            << c.group << " of " << c.count;
        EXPECT_EQ(records.groups->groupCount, c.count - 1);
        EXPECT_TRUE(slotIsClear(*records.groups, c.count));
    }
}

TEST(GroupRulesTest, DeletingTheGroupThatIsOnLeavesNoGroupOn)
{
    Records records = makeRecords(3);
    // Slot 2 holds group 1, the one deleted. The group from slot 3 takes its place with its own
    // switch, which is off.
    records.groups->groupOn[2] = 1;

    ZK4Groups_delete(*records.groups, *records.library, 1);

    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot)
        EXPECT_EQ(records.groups->groupOn[slot], 0) << "slot " << slot;
}

TEST(GroupRulesTest, DeletingAGroupThatDoesNotExistChangesNothing)
{
    // The last case has a count above the limit of seven; there even group 0 is refused, though 0
    // is below 200.
    const struct
    {
        int count;
        int group;
    } cases[] = {{3, -1}, {3, 3}, {0, 0}, {200, 0}};
    for (const auto& c : cases) {
        Records records = makeRecords(c.count);
        records.library->products[0].groupMask = 0b1011;
        const ProductGroups_Tag before = *records.groups;

        // The same -1 is returned when the only group has been deleted, so the return value alone
        // does not tell a refusal from that success.
        EXPECT_EQ(ZK4Groups_delete(*records.groups, *records.library, c.group), -1);

        EXPECT_TRUE(sameGroups(*records.groups, before)) << c.group << " of " << c.count;
        EXPECT_EQ(records.library->products[0].groupMask, 0b1011);
    }
}

TEST(GroupRulesTest, SwitchingAGroupOnSwitchesEveryOtherSlotOff)
{
    Records records = makeRecords(3);
    ProductGroups_Tag& groups = *records.groups;
    // Several switches are on at once, even slot 0 and slot 6, which belongs to no existing group;
    // switching one group on has to clear them all.
    groups.groupOn[0] = 1;
    groups.groupOn[1] = 1;
    groups.groupOn[6] = 1;

    ZK4Groups_setOn(groups, 1, true);

    for (int slot = 0; slot < ZK4_GROUP_SLOTS; ++slot)
        EXPECT_EQ(groups.groupOn[slot], slot == 2 ? 1 : 0) << "slot " << slot;

    groups.groupOn[0] = 1;
    ZK4Groups_setOn(groups, 1, false);

    EXPECT_EQ(groups.groupOn[2], 0);
    EXPECT_EQ(groups.groupOn[0], 1) << "switching off touches only the group's own slot";
}

TEST(GroupRulesTest, SwitchingAGroupOutsideTheUserSlotsChangesNothing)
{
    Records records = makeRecords(3);
    records.groups->groupOn[1] = 1;
    const ProductGroups_Tag before = *records.groups;

    // Adding 1 for the slot would turn -1 into slot 0 and 7 into slot 8, both outside the user
    // slots 1 to 7.
    ZK4Groups_setOn(*records.groups, -1, true);
    ZK4Groups_setOn(*records.groups, 7, true);

    EXPECT_TRUE(sameGroups(*records.groups, before));
}

TEST(GroupRulesTest, MembershipChangesOnlyForAnEnabledProductOfAnExistingGroup)
{
    Records records = makeRecords(3);
    Product& product = records.library->products[4];
    product.groupMask = 0b0011;

    // Group 2 has bit 3, so 0b0011 becomes 0b1011; leaving group 0 then clears bit 1 and gives
    // 0b1001.
    EXPECT_TRUE(ZK4Groups_setMember(*records.groups, *records.library, 4, 2, true));
    EXPECT_EQ(product.groupMask, 0b1011);
    EXPECT_TRUE(ZK4Groups_setMember(*records.groups, *records.library, 4, 0, false));
    EXPECT_EQ(product.groupMask, 0b1001);

    EXPECT_FALSE(ZK4Groups_setMember(*records.groups, *records.library, 4, 3, true)) << "no group 4";
    EXPECT_FALSE(ZK4Groups_setMember(*records.groups, *records.library, 40, 0, true));
    EXPECT_FALSE(ZK4Groups_setMember(*records.groups, *records.library, -1, 0, true));
    EXPECT_EQ(product.groupMask, 0b1001);

    product.enabled = 0;
    EXPECT_FALSE(ZK4Groups_setMember(*records.groups, *records.library, 4, 1, true));
    EXPECT_EQ(product.groupMask, 0b1001);

    // With no groups not even group 0 can be joined, and the mask keeps the 1 from makeRecords.
    Records noGroups = makeRecords(0);
    EXPECT_FALSE(ZK4Groups_setMember(*noGroups.groups, *noGroups.library, 4, 0, true));
    EXPECT_EQ(noGroups.library->products[4].groupMask, 1);
}

struct NameCase
{
    const char* what;
    int language;
    QString text;
    GroupNameOutcome outcome;
    QString message;
};

// Group 1 (slot 2) is renamed; groups 1 and 3 are named LUNCH (English), SUPPER (German) and BREAKFAST.
TEST(GroupRulesTest, SavingANameRefusesEmptyReservedTooLongAndDuplicateNames)
{
    using enum GroupNameOutcome;
    const QString duplicated = u"Group name is duplicated!"_s;
    // Length is counted in UTF-8 bytes: nine Hangul syllables take 27 and fit, ten take 30 and do
    // not. With a language number outside 0 to 9 even SNACKS counts as reserved.
    const NameCase cases[] = {
        {"empty", 0, u""_s, Empty, u"Group name could not be empty!"_s},
        {"reserved, any case", 0, u"all recipe"_s, Reserved, u"\"all recipe\" group name is reserved!"_s},
        {"another language's reserved name", 5, u"all recipe"_s, Stored, {}},
        {"German reserved", 5, u"Alle Rezep"_s, Reserved, u"\"Alle Rezep\" group name is reserved!"_s},
        {"Russian reserved", 7, u"все рецепты"_s, Reserved, u"\"все рецепты\" group name is reserved!"_s},
        {"Korean reserved", 6, u"모든 레시피"_s, Reserved, u"\"모든 레시피\" group name is reserved!"_s},
        {"Katakana reserved", 9, u"すべてのレシピ"_s, Reserved, u"\"すべてのレシピ\" group name is reserved!"_s},
        {"unknown language", 10, u"SNACKS"_s, Reserved, u"\"SNACKS\" group name is reserved!"_s},
        {"negative language", -1, u"SNACKS"_s, Reserved, u"\"SNACKS\" group name is reserved!"_s},
        {"27 bytes", 6, u"가나다라마바사아자"_s, Stored, {}},
        {"30 bytes", 6, u"가나다라마바사아자차"_s, TooLong, u"Group name is too long!"_s},
        {"beyond the conversion buffer", 0, QString(120, u'A'), TooLong, u"Group name is too long!"_s},
        {"another group's name", 0, u"LUNCH"_s, Duplicate, duplicated},
        {"the last group's name", 0, u"BREAKFAST"_s, Duplicate, duplicated},
        {"differs in case only", 0, u"Lunch"_s, Stored, {}},
        {"another group's name in another language", 0, u"SUPPER"_s, Stored, {}},
        {"its own name", 0, u"DINNER"_s, Stored, {}},
    };
    for (const NameCase& c : cases) {
        Records records = makeRecords(3);
        ProductGroups_Tag& groups = *records.groups;
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            setName(groups, 2, language, "DINNER");
            setName(groups, 3, language, "BREAKFAST");
        }
        // Slot 1 is named only in English and German. SUPPER is therefore no duplicate in English,
        // as names are compared within one language.
        setName(groups, 1, 0, "LUNCH");
        setName(groups, 1, 5, "SUPPER");
        const ProductGroups_Tag before = groups;

        const GroupNameResult result = ZK4Groups_saveGroupName(groups, 1, c.language, c.text);

        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // The language numbers 10 and -1 occur only in refused cases, so the index into names is
        // in range here.
        if (c.outcome == Stored)
            EXPECT_EQ(Utility_convertUtf8ToUnicode(groups.names[c.language][2], ZK4_GROUP_NAME_SIZE), c.text) << c.what;
        else
            EXPECT_TRUE(sameGroups(groups, before)) << c.what;
    }
}

TEST(GroupRulesTest, AFirstNameFillsEveryLanguageAndALaterOneOnlyItsOwn)
{
    Records records = makeRecords(3);
    ProductGroups_Tag& groups = *records.groups;

    // Group 2, in slot 3, has no name yet, so the text goes to each language whose field is empty.
    // By the second call none is empty, and only language 1 changes.
    ASSERT_EQ(ZK4Groups_saveGroupName(groups, 2, 0, u"SNACKS"_s).outcome, GroupNameOutcome::Stored);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        EXPECT_EQ(name(groups, 3, language), "SNACKS") << "language " << language;

    ASSERT_EQ(ZK4Groups_saveGroupName(groups, 2, 1, u"COLLATION"_s).outcome, GroupNameOutcome::Stored);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        EXPECT_EQ(name(groups, 3, language), language == 1 ? "COLLATION" : "SNACKS") << "language " << language;
}

TEST(GroupRulesTest, AStoredNameLeavesTheBytesBehindItsNul)
{
    Records records = makeRecords(1);
    ProductGroups_Tag& groups = *records.groups;
    setName(groups, 1, 0, "BREAKFAST");
    std::memcpy(groups.names[3][1], "\0OLDNAMES", 10); // empty in Spanish, with bytes left from an earlier name

    ASSERT_EQ(ZK4Groups_saveGroupName(groups, 0, 0, u"LUNCH"_s).outcome, GroupNameOutcome::Stored);

    // LUNCH and its NUL take 6 bytes. Behind them AST is left of BREAKFAST and MES of the old
    // Spanish bytes; the explicit length keeps std::string from stopping at the first NUL.
    EXPECT_EQ(field(groups, 1, 0).substr(0, 10), std::string("LUNCH\0AST\0", 10));
    EXPECT_EQ(field(groups, 1, 3).substr(0, 10), std::string("LUNCH\0MES\0", 10));
    EXPECT_EQ(field(groups, 1, 7).substr(0, 7), std::string("LUNCH\0\0", 7));
}

TEST(GroupRulesTest, AnUnchangedNameKeepsItsBytesEvenWhereTheyDecodeToReplacementCharacters)
{
    const struct
    {
        const char* what;
        std::string bytes; // the whole field
    } cases[] = {
        {"a field of 0xFF without NUL", std::string(ZK4_GROUP_NAME_SIZE, '\xFF')},
        {"a truncated sequence", std::string("\xE3\x81\x41\0BC", 6) + std::string(ZK4_GROUP_NAME_SIZE - 6, '\0')},
    };
    for (const auto& c : cases) {
        Records records = makeRecords(1);
        ProductGroups_Tag& groups = *records.groups;
        std::memcpy(groups.names[0][1], c.bytes.data(), ZK4_GROUP_NAME_SIZE);
        // Such bytes decode to U+FFFD, and encoding that text again would give other bytes. Saving
        // the shown text therefore has to count as no change and leave the field as it is.
        const QString shown = Utility_convertUtf8ToUnicode(groups.names[0][1], ZK4_GROUP_NAME_SIZE);

        ASSERT_EQ(ZK4Groups_saveGroupName(groups, 0, 0, shown).outcome, GroupNameOutcome::Stored) << c.what;

        EXPECT_EQ(field(groups, 1, 0), c.bytes) << c.what;
        // The empty languages receive the same bytes, up to their NUL or the field's end.
        EXPECT_EQ(Utility_convertUtf8ToUnicode(groups.names[4][1], ZK4_GROUP_NAME_SIZE), shown) << c.what;
    }
}

TEST(GroupRulesTest, SavingForAGroupThatDoesNotExistStoresNothing)
{
    const struct
    {
        int count;
        int group;
    } cases[] = {{3, -1}, {3, 3}, {0, 0}, {255, 0}};
    for (const auto& c : cases) {
        Records records = makeRecords(c.count);
        const ProductGroups_Tag before = *records.groups;

        const GroupNameResult result = ZK4Groups_saveGroupName(*records.groups, c.group, 0, u"SNACKS"_s);

        EXPECT_EQ(result.outcome, GroupNameOutcome::NoGroup) << c.group << " of " << c.count;
        // This refusal carries no text, unlike the refused names above, so a caller has to look at
        // the outcome to notice it.
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_TRUE(sameGroups(*records.groups, before));
    }
}

} // namespace
