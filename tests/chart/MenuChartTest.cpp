/*
 * Checks how the menu library in memory becomes a chart, first the card data and then the geometry
 * of the cards on a page. Each data test begins by loading the built-in library into the storage
 * behind ZK4Menus_getProductsMenu and ZK4Menus_getProductGroups. A test that needs other content
 * changes that storage after the load and before ZK4Chart_build, and the next load replaces it. A
 * refused build is judged by ok and message instead of the chart. The layout test needs no
 * library, only a card count and a page size in millimetres.
 */
#include "MenuChart.h"

#include "DefaultImages.h"
#include "Library.h"
#include "MenuChartPainter.h"
#include "NameField.h"

#include <gtest/gtest.h>

namespace {

// Loads the library again on each call, so a loop of cases builds from the same content each time.
// A test that edits the library has to call ZK4Chart_build itself, because the load here would
// overwrite the edit.
MenuChartResult buildDefault(MenuChartOptions options)
{
    ZK4Menus_loadDefaultLibrary();
    return ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), ZK4Images_defaultProductImages(),
                          options);
}

// Slot numbers in card order, so that one comparison checks both which products are shown and how
// they are ordered.
QList<int> slotsOf(const MenuChart& chart)
{
    QList<int> shownSlots;
    for (const MenuChartCard& card : chart.cards)
        shownSlots.append(card.slot);
    return shownSlots;
}

// Looks a value up by its caption, so a test does not depend on its position in the card. An
// absent caption gives a visible text instead of an empty one, so a failure tells a missing value
// from a blank one.
QString valueText(const MenuChartCard& card, const QString& caption)
{
    for (const MenuChartValue& value : card.values) {
        if (value.caption == caption)
            return value.text;
    }
    return QStringLiteral("(missing)");
}

TEST(MenuChart, ShowsTheEnabledProductsOfTheBuiltInLibraryWithTheEditorsTexts)
{
    MenuChartOptions options;
    options.language = 6;
    options.title = "menu.cbr";
    options.date = QDate(2026, 12, 20);
    const MenuChartResult result = buildDefault(options);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const MenuChart& chart = result.chart;
    EXPECT_EQ(chart.title, "menu.cbr");
    EXPECT_EQ(chart.date, "2026-12-20");
    EXPECT_EQ(chart.unit, QString::fromUtf8("°F"));
    // Thirteen of the library's 40 slots are shown; the disabled ones stay out unless all is set.
    EXPECT_EQ(slotsOf(chart), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // Fries: 335 degrees, 3:10, a shake at 30 s, held 7 minutes; the Lunch and Changeover groups.
    const MenuChartCard& fries = chart.cards[0];
    EXPECT_EQ(fries.name, QString::fromUtf8("감자튀김"));
    QStringList values;
    for (const MenuChartValue& value : fries.values)
        values << value.caption + '=' + value.text;
    // The whole list is compared, so an extra value or a changed order fails too. An unused second
    // shake is still listed, as 00:00.
    EXPECT_EQ(values, (QStringList{QString::fromUtf8("Cook Temp=335°F"), "Cook Time=03:10", "Shake 1=00:30",
                                   "Shake 2=00:00", "Hold Time=07:00", "Sensitivity=4"}));
    EXPECT_EQ(fries.aif, "AIF Enabled");
    EXPECT_EQ(fries.groups, (QStringList{QString::fromUtf8("점심식사"), QString::fromUtf8("전환")}));
    // The product in slot 0 shows picture 1: the picture follows the product's imageIndex, not its
    // slot.
    EXPECT_EQ(fries.picture, ZK4Images_defaultProductImages()[1]);

    // An hour and a half of holding reads as hh:mm:ss; the two-line name keeps its line break.
    const MenuChartCard& croissant = chart.cards[8];
    EXPECT_EQ(valueText(croissant, "Hold Time"), "01:30:00");
    EXPECT_EQ(chart.cards[1].name, QString::fromUtf8("치킨\n드럼스틱"));
    EXPECT_EQ(chart.cards[5].aif, "AIF Disabled");
}

TEST(MenuChart, CelsiusLibrariesShowTheNumberWithTheCelsiusSuffix)
{
    ZK4Menus_loadDefaultLibrary();
    // 0 selects Celsius. The number is not converted: the 335 shown as 335°F by default must read
    // 335°C.
    ZK4Menus_getProductsMenu()->config.tempUnit = 0;
    const MenuChartResult result =
        ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), {}, MenuChartOptions{});
    EXPECT_EQ(result.chart.unit, QString::fromUtf8("°C"));
    EXPECT_EQ(valueText(result.chart.cards[0], "Cook Temp"), QString::fromUtf8("335°C"));
}

TEST(MenuChart, AllAddsTheDisabledAndUnnamedSlots)
{
    MenuChartOptions options;
    options.all = true;
    const MenuChartResult result = buildDefault(options);
    // Fatal, because cards[39] below would be out of range on a shorter list.
    ASSERT_EQ(result.chart.cards.size(), 40);
    const MenuChartCard& empty = result.chart.cards[39];
    EXPECT_EQ(empty.slot, 39);
    EXPECT_FALSE(empty.enabled);
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_EQ(valueText(empty, "Cook Temp"), QString::fromUtf8("32°F"));
    EXPECT_TRUE(result.chart.cards[0].enabled);
}

TEST(MenuChart, AGroupShowsItsMembersUnderItsName)
{
    struct Case
    {
        int group;
        int language;
        QString title;
        QList<int> shownSlots;
    };
    // Groups are numbered from 1, and cards keep their library slots: group 1 gives 8, 9 and 10,
    // not 0 to 2. Slots 8 and 10 belong to both groups. The third case changes only the language,
    // so the title changes and the slots do not.
    const Case cases[] = {
        {1, 0, "BREAKFAST", {8, 9, 10}},
        {2, 6, QString::fromUtf8("점심식사"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}},
        {1, 9, QString::fromUtf8("朝食 チキン"), {8, 9, 10}},
    };
    for (const Case& c : cases) {
        MenuChartOptions options;
        options.group = c.group;
        options.language = c.language;
        options.title = "ignored.cbr";
        const MenuChartResult result = buildDefault(options);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.chart.title, c.title);
        EXPECT_EQ(slotsOf(result.chart), c.shownSlots) << c.group;
    }
}

TEST(MenuChart, AGroupWithoutANameInTheLanguageGoesByItsNumber)
{
    ZK4Menus_loadDefaultLibrary();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    // The first index is the language and the second the group number as options.group gives it,
    // so [3][2] is group 2 in language 3.
    Utility_copyNameZeroFill(groups.names[3][2], ZK4_GROUP_NAME_SIZE, "");
    MenuChartOptions options;
    options.language = 3;
    options.group = 2;
    const MenuChartResult result = ZK4Chart_build(*ZK4Menus_getProductsMenu(), groups, {}, options);
    EXPECT_EQ(result.chart.title, "Group 2");
    // The substitute name serves the cards' group lists as well as the title; the other group
    // keeps its stored name.
    EXPECT_EQ(result.chart.cards[0].groups, (QStringList{"Group 2", "CAMBIO"}));
}

TEST(MenuChart, RefusesAGroupOrLanguageThatDoesNotExist)
{
    struct Case
    {
        int group;
        int language;
        const char* message;
    };
    // With 3 groups, 4 is the first number past the end. Language 9 is accepted above, so 10 is
    // the first one refused.
    const Case cases[] = {
        {4, 0, "There is no group 4: the library has 3 groups."},
        {-1, 0, "There is no group -1: the library has 3 groups."},
        {0, 10, "There is no language 10."},
    };
    for (const Case& c : cases) {
        MenuChartOptions options;
        options.group = c.group;
        options.language = c.language;
        const MenuChartResult result = buildDefault(options);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(MenuChart, AGroupCountFromADamagedFileCountsAsNoGroup)
{
    ZK4Menus_loadDefaultLibrary();
    // Set after the load, which would overwrite it. Such a count is treated as 0, not cut down to
    // what fits, so the cards name no group and even group 1 is refused.
    ZK4Menus_getProductGroups()->groupCount = 9;
    MenuChartOptions options;
    const MenuChartResult all = ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), {}, options);
    EXPECT_TRUE(all.chart.cards[0].groups.isEmpty());
    options.group = 1;
    const MenuChartResult one = ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), {}, options);
    EXPECT_EQ(one.message, "There is no group 1: the library has 0 groups.");
}

TEST(MenuChart, APictureNumberOutsideTheListShowsPictureZero)
{
    ZK4Menus_loadDefaultLibrary();
    // The built-in list holds 13 pictures, numbered 0 to 12, so 13 is the first number outside it.
    ZK4Menus_getProductsMenu()->products[0].imageIndex = 13;
    const QList<QImage> images = ZK4Images_defaultProductImages();
    const MenuChartResult shown =
        ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), images, MenuChartOptions{});
    EXPECT_EQ(shown.chart.cards[0].picture, images[0]);
    // The chart only reads: the repair is the editor's, when it shows the product.
    EXPECT_EQ(ZK4Menus_getProductsMenu()->products[0].imageIndex, 13);
    // An empty list has no picture zero to fall back on, so the card gets the blank image.
    const MenuChartResult empty =
        ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), {}, MenuChartOptions{});
    EXPECT_EQ(empty.chart.cards[0].picture, ZK4Images_blankImage());
}

TEST(MenuChartLayout, FortyCardsFitAnA4PageAndFewerGrow)
{
    const QSizeF a4(210, 297);
    const MenuChartLayout forty = ZK4Chart_layout(40, a4);
    EXPECT_EQ(forty.grid.columns * forty.grid.rows, 40);
    EXPECT_NEAR(forty.pictures[0].width(), 20, 1.5); // about 2 cm
    const QRectF page(QPointF(0, 0), a4);
    // Shrinks the page by 9 mm on each side: on A4 a card must lie within x 9 to 201 and y 9 to
    // 288.
    for (const QRectF& card : forty.cards)
        EXPECT_TRUE(page.adjusted(9, 9, -9, -9).contains(card));
    for (int i = 1; i < forty.cards.size(); ++i)
        EXPECT_FALSE(forty.cards[i].intersects(forty.cards[i - 1]));

    // The counts fall from 40 to 1 and the scale must rise strictly at each step. Starting from 0
    // also requires the first scale to be positive.
    double previous = 0;
    for (int count : {40, 20, 13, 6, 1}) {
        const MenuChartLayout layout = ZK4Chart_layout(count, a4);
        EXPECT_GT(layout.grid.scale, previous) << count;
        previous = layout.grid.scale;
    }
    // Letter is wider than A4 but shorter, 279.4 mm against 297, so the last card is the one that
    // could run off the bottom.
    const MenuChartLayout letter = ZK4Chart_layout(40, QSizeF(215.9, 279.4));
    EXPECT_TRUE(QRectF(0, 0, 215.9, 279.4).adjusted(9, 9, -9, -9).contains(letter.cards.last()));
}

} // namespace
