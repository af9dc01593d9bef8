// The editor's rules over a whole library: the findings of the lint, and what a build refuses.
#include "MenuRules.h"

#include "MenuTextFixture.h"
#include "NameField.h"
#include "RangeMessages.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Each call makes new records, so a case may change its own copy without carrying the change into
// the next case.
std::unique_ptr<MenuRecords> defaultRecords()
{
    return recordsFromBytes(defaultMenuBytes());
}

// Joins the place and the message of each finding with ": ", the form in which the tests below
// write the lines they expect.
QStringList lines(const MenuRecords& records)
{
    QStringList result;
    for (const MenuFinding& finding : ZK4MenuRules_check(records))
        result.append(finding.where + ": " + finding.message);
    return result;
}

// The width must be that of the field itself, 58 bytes for a product name and 28 for a group name,
// because the copy fills the rest of the field with zeros.
void setName(char* field, std::size_t width, const QString& name)
{
    Utility_copyNameZeroFill(field, width, Utility_convertUnicodeToUtf8(name));
}

// The library in degrees Celsius, its temperatures brought within the Celsius range.
void toCelsius(MenuRecords& records)
{
    records.library.config.tempUnit = 0;
    // 32 lies in both ranges, 0–190°C and 32–375°F. A temperature left above 190 would bring a
    // refusal of its own, and the build test compares the whole list of refusals.
    for (Product& product : records.library.products)
        product.cookTemp = 32;
}

Product& product5(MenuRecords& records)
{
    // Messages count products from 1 and the array from 0, so product 5 is at index 4.
    return records.library.products[4];
}

TEST(MenuRules, TheBuiltInLibraryBreaksOnlyTheNameRulesItsNamesAreKnownToBreak)
{
    const QStringList found = lines(*defaultRecords());
    ASSERT_EQ(found.size(), 6) << found.join("\n").toStdString();
    for (const QString& line : found)
        EXPECT_TRUE(line.contains(" name (")) << line.toStdString();
    EXPECT_TRUE(found.contains(
        QString::fromUtf8("group 2 name (Russian): \"ОБЕД\\u200b\": U+200B cannot be shown by the controller")));
}

// One change to a fresh library and the complete line that must come of it; what only labels a
// failure.
struct LintCase
{
    const char* what;
    std::function<void(MenuRecords&)> change;
    QString line;
};

TEST(MenuRules, EachFindingIsOneLineInTheEditorsWords)
{
    // Numbers in these cases follow from the records. 5941 seconds are 1 h 39 min 1 s, one second
    // over the limit of 5940. A groupCount of 5 counts four user groups, so group 4 is the first
    // without a name. Group names are indexed by language and then by group, so names[5][2] is the
    // German name of group 2. Line breaks in a quoted name are expected as \n, which keeps a
    // finding on one line.
    const LintCase cases[] = {
        {"temperature", [](MenuRecords& r) { product5(r).cookTemp = 600; },
         "product 5: Cook Temp 600°F is out of range (32–375°F)"},
        {"celsius",
         [](MenuRecords& r) {
             // 191 would pass as Fahrenheit, so this case holds only if the library's unit picks
             // the range.
             toCelsius(r);
             product5(r).cookTemp = 191;
         },
         "product 5: Cook Temp 191°C is out of range (0–190°C)"},
        {"hold time", [](MenuRecords& r) { product5(r).holdTime = 5941; },
         "product 5: Hold Time 01:39:01 is out of range (00:00–01:39:00)"},
        {"shake sum",
         [](MenuRecords& r) {
             // The shakes add up to 300 seconds, more than the 240 seconds of the built-in cook
             // time that the message shows as 04:00.
             product5(r).shakeTime1 = 100;
             product5(r).shakeTime2 = 200;
         },
         "product 5: Cook Time 04:00: Value is out of valid range! cook time must not be less than shake 1 time + "
         "shake 2 time"},
        {"picture", [](MenuRecords& r) { product5(r).imageIndex = 20; }, "product 5: imageIndex 20 but 13 pictures"},
        {"character", [](MenuRecords& r) { setName(product5(r).names[0], 58, "Café"); },
         "product 5 name (English): \"Café\": é cannot be shown by the controller"},
        {"duplicate", [](MenuRecords& r) { std::memcpy(product5(r).names[3], r.library.products[3].names[3], 58); },
         "product 5 name (Spanish): \"" + ZK4Menus_defaultProductName(3, 3).replace("\n", "\\n") +
             "\": Product name is duplicated!"},
        {"unnamed group", [](MenuRecords& r) { r.groups.groupCount = 5; }, "group 4: no name in any language"},
        {"reserved group name", [](MenuRecords& r) { setName(r.groups.names[5][2], 28, "Alle Rezep"); },
         "group 2 name (German): \"Alle Rezep\": \"Alle Rezep\" group name is reserved!"},
        {"too many groups", [](MenuRecords& r) { r.groups.groupCount = 9; },
         "groups: groupCount 9 counts 8 user groups; a library holds at most 7"},
        {"absent", [](MenuRecords& r) { r.productPresent[13] = false; },
         "product 14: the file has no record for this product"},
    };
    for (const LintCase& c : cases) {
        auto records = defaultRecords();
        c.change(*records);
        const QStringList found = lines(*records);
        // The built-in library's own name findings are still in the list, so the expected line
        // only has to be among them.
        EXPECT_TRUE(found.contains(c.line)) << c.what << "\n" << found.join("\n").toStdString();
    }
}

// The refusals are the complete list in its order, not a selection, since one change can break a
// rule for two fields.
struct BuildCase
{
    const char* what;
    std::function<void(MenuRecords&)> change;
    QStringList refusals;
    bool formatLimit = false; // refused without the rules too: the reader would refuse the file
};

TEST(MenuRules, ABuildRefusesWhatTheEditorCouldNeverStoreWithItsOwnWords)
{
    // A refusal names the record's field, such as cookTemp, where the lint says Cook Temp; the
    // range texts come from RangeMessages.h. Picture indexes start at 0, so with 13 pictures 12 is
    // the last valid one and 13 is refused.
    const BuildCase cases[] = {
        {"fahrenheit", [](MenuRecords& r) { product5(r).cookTemp = 600; }, {"product 5 cookTemp: " + fahrenheitRange}},
        {"celsius",
         [](MenuRecords& r) {
             toCelsius(r);
             product5(r).cookTemp = 191;
         },
         {"product 5 cookTemp: " + celsiusRange}},
        {"sensitivity", [](MenuRecords& r) { product5(r).cookFlex = 10; }, {"product 5 cookFlex: " + flexRange}},
        {"cook time", [](MenuRecords& r) { product5(r).cookTime = 3601; }, {"product 5 cookTime: " + cookTimeRange}},
        {"hold time", [](MenuRecords& r) { product5(r).holdTime = 5941; }, {"product 5 holdTime: " + holdRange}},
        {"shake sum",
         [](MenuRecords& r) {
             // Each shake is below the cook time and the first is below the second, so only the
             // sum, 130 against 100, breaks a rule.
             product5(r).cookTime = 100;
             product5(r).shakeTime1 = 40;
             product5(r).shakeTime2 = 90;
         },
         {"product 5 cookTime: " + shakeSum}},
        {"shake 1 alone",
         [](MenuRecords& r) { product5(r).shakeTime1 = product5(r).cookTime; },
         {"product 5 shakeTime1: " + shake1Alone}},
        {"equal shakes",
         [](MenuRecords& r) {
             // The sum of 60 fits the cook time, which leaves only the order of the shakes at
             // fault. Equal times are refused once for each of the two fields.
             product5(r).shakeTime1 = 30;
             product5(r).shakeTime2 = 30;
         },
         {"product 5 shakeTime1: " + shake1BelowShake2, "product 5 shakeTime2: " + shake2AboveShake1}},
        {"picture", [](MenuRecords& r) { product5(r).imageIndex = 13; }, {"product 5 imageIndex: 13 but 13 pictures"}},
        {"groups",
         [](MenuRecords& r) { r.groups.groupCount = 9; },
         {"groups groupCount: 9 counts 8 user groups; a library holds at most 7"},
         true},
    };
    for (const BuildCase& c : cases) {
        auto records = defaultRecords();
        c.change(*records);
        MenuBuildResult result;
        // Default options apply the rules, and a refused build returns no bytes.
        EXPECT_TRUE(buildBytes(*records, {}, result).isEmpty()) << c.what;
        // Comparing the joined list also catches an extra refusal. The built-in names that the
        // lint reports must not turn up here, as no base is given.
        EXPECT_EQ(result.refusals.join("\n").toStdString(), c.refusals.join("\n").toStdString()) << c.what;

        MenuBuildOptions repair;
        // With the rules off, values outside the editor's ranges are built all the same. Only a
        // case marked formatLimit still gives no bytes: nine as groupCount is beyond what the
        // reader accepts.
        repair.rules = false;
        EXPECT_EQ(buildBytes(*records, repair, result).isEmpty(), c.formatLimit) << c.what;
    }
}

TEST(MenuRules, WithABaseEveryChangedNameIsHeldToItsNameBox)
{
    const auto base = defaultRecords();
    MenuBuildOptions options;
    // The options are given a plain pointer, so base has to outlive the builds that use them.
    options.base = base.get();
    // Each case changes one name to something its box would not take. The duplicate case copies
    // the English name of product 1 into product 5, and the group duplicate gives group 2 the name
    // BREAKFAST, which group 1 holds.
    const LintCase cases[] = {
        {"character", [](MenuRecords& r) { setName(product5(r).names[0], 58, "Café"); },
         "product 5 names English: \"Café\": é cannot be shown by the controller"},
        {"line", [](MenuRecords& r) { setName(product5(r).names[0], 58, "ABCDEFGHIJ"); },
         "product 5 names English: \"ABCDEFGHIJ\": at most 9 characters on a line"},
        {"duplicate", [](MenuRecords& r) { std::memcpy(product5(r).names[0], r.library.products[0].names[0], 58); },
         "product 5 names English: \"" + ZK4Menus_defaultProductName(0, 0).replace("\n", "\\n") +
             "\": Product name is duplicated!"},
        {"empty group name", [](MenuRecords& r) { setName(r.groups.names[0][2], 28, ""); },
         "group 2 names English: \"\": Group name could not be empty!"},
        {"group duplicate", [](MenuRecords& r) { setName(r.groups.names[0][2], 28, "BREAKFAST"); },
         "group 2 names English: \"BREAKFAST\": Group name is duplicated!"},
    };
    for (const LintCase& c : cases) {
        auto records = defaultRecords();
        c.change(*records);
        MenuBuildResult result;
        EXPECT_TRUE(buildBytes(*records, options, result).isEmpty()) << c.what;
        // Exactly one refusal may appear. The built-in names that break the rules equal those of
        // the base and therefore are not refused.
        EXPECT_EQ(result.refusals.join("\n").toStdString(), c.line.toStdString()) << c.what;
        // Without a base the same name is only reported.
        EXPECT_FALSE(buildBytes(*records, {}, result).isEmpty()) << c.what;
        // The same result object held a refusal from the build before, so this also requires a
        // build to start with an empty list.
        EXPECT_TRUE(result.refusals.isEmpty());
    }
    // The names the base already holds, untypable as they are, pass unchanged.
    MenuBuildResult unchanged;
    EXPECT_EQ(buildBytes(*base, options, unchanged), defaultMenuBytes());
}

} // namespace
