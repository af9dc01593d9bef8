// What differs between two libraries, in the editor's words, for pairs that differ in one place each.
#include "MenuDiff.h"

#include "Library.h"
#include "MenuTextFixture.h"
#include "NameField.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The change edits a fresh copy of the default records. The lines are the whole expected answer in
// order, so a missing line or an extra one fails the case.
struct DiffCase
{
    const char* what;
    std::function<void(MenuRecords&)> change;
    QStringList lines;
};

// The start of a product's line. The number counts from 1 while slot counts from 0, so slot 4
// gives "product 5"; a line break inside the default name becomes a space, which keeps the entry
// on one line.
QString product(int slot)
{
    return QStringLiteral("product %1 \"%2\"")
        .arg(slot + 1)
        .arg(ZK4Menus_defaultProductName(slot, 0).replace('\n', ' '));
}

TEST(MenuDiff, EachChangeIsOneLineInTheEditorsTerms)
{
    const auto before = recordsFromBytes(defaultMenuBytes());
    // Only products are numbered one up: icons[7] is picture 7, and lowering the picture count to
    // 12 drops index 12. Mask 0x0D is binary 1101, so bit 1 is clear and the product leaves group
    // 1. A stored group count of 5 is shown as 4.
    const DiffCase cases[] = {
        {"nothing", [](MenuRecords&) {}, {}},
        {"temperature",
         [](MenuRecords& r) { r.library.products[4].cookTemp = 350; },
         {product(4) + ": Cook Temp 360°F → 350°F"}},
        {"cook time",
         [](MenuRecords& r) { r.library.products[0].cookTime = 200; },
         {product(0) + ": Cook Time 03:10 → 03:20"}},
        {"picture", [](MenuRecords& r) { r.library.icons[7].pixels[100] ^= 1; }, {"picture 7 changed"}},
        {"picture removed", [](MenuRecords& r) { r.library.config.imageCount = 12; }, {"picture 12 removed"}},
        {"group name",
         [](MenuRecords& r) { Utility_copyName(r.groups.names[0][2], ZK4_GROUP_NAME_SIZE, "DINNER"); },
         {"group 2 name (English): \"LUNCH\" → \"DINNER\""}},
        {"membership",
         [](MenuRecords& r) { r.library.products[8].groupMask = 0x0D; },
         {product(8) + ": removed from group 1"}},
        {"enabled",
         [](MenuRecords& r) { r.library.products[2].enabled = 0; },
         {product(2) + ": Product Enabled → Product Disabled"}},
        {"group on", [](MenuRecords& r) { r.groups.groupOn[3] = 1; }, {"group 3: off → on"}},
        {"stored group count", [](MenuRecords& r) { r.groups.groupCount = 5; }, {"groups: 3 → 4"}},
        {"absent", [](MenuRecords& r) { r.productPresent[20] = false; }, {"product 21: record removed"}},
    };
    for (const DiffCase& c : cases) {
        // Read anew for each row, so that one row's change cannot show up in the next.
        auto after = recordsFromBytes(defaultMenuBytes());
        c.change(*after);
        EXPECT_EQ(ZK4MenuDiff_compare(*before, *after).join("\n").toStdString(), c.lines.join("\n").toStdString())
            << c.what;
    }
}

TEST(MenuDiff, BytesAfterANamesNulAreADifferenceShownAsTheFieldsBytes)
{
    const auto before = recordsFromBytes(defaultMenuBytes());
    auto after = recordsFromBytes(defaultMenuBytes());
    char* field = after->library.products[0].names[0];
    // The name ends before byte 50, so its text stays the same and only a byte behind the NUL
    // differs. The line must then show the whole 58-byte field as 116 hex digits.
    field[50] = 'x';
    const QStringList lines = ZK4MenuDiff_compare(*before, *after);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(" → bytes " + QString::fromLatin1(QByteArray(field, 58).toHex())))
        << lines[0].toStdString();
}

} // namespace
