/*
 * Checks the table of names that is exported as CSV and imported again after editing. The export
 * writes a header, the products and then the groups, with a column for each language; the import
 * finds a record by kind and number and judges a changed cell by the rules of the box it would be
 * typed into. A refused cell stops the whole import, unless skipRefused lets the others through.
 * Most tests copy the built-in menu, change cells with editedTable, import the result and compare
 * both the reported refusals and the bytes of the records.
 */
#include "NamesCsv.h"

#include "Csv.h"
#include "Library.h"
#include "NameField.h"
#include "QtPrinters.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Rows of the built-in library's table: the header is row 1, product n row n + 1, group g row 41 + g.
constexpr int productRow(int number)
{
    return number + 1;
}
// Holds for the full exported table, where all 40 products stand before the groups. A table with
// fewer rows numbers its own rows as they come.
constexpr int groupRow(int number)
{
    return ZK4_PRODUCT_COUNT + 1 + number;
}

// The order is that of the table's columns and of the language index in the name arrays. The enum
// is unscoped so that its values can be used directly in index sums such as 2 + Spanish.
enum Language
{
    English,
    French,
    FrenchCanadian,
    Spanish,
    Portuguese,
    German,
    Korean,
    Russian,
    Italian,
    Katakana
};

// The records are large; keep them off the stack.
struct Menu
{
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;

    // The pointers make a Menu movable but not copyable, so a copy to compare with later has to be
    // made explicitly, with new records of its own.
    Menu copy() const
    {
        return {std::make_unique<ProductLibrary>(*library), std::make_unique<ProductGroups_Tag>(*groups)};
    }
    // Compares raw bytes, so a change behind the NUL of a name counts as a change too.
    bool operator==(const Menu& other) const
    {
        return std::memcmp(library.get(), other.library.get(), sizeof(ProductLibrary)) == 0 &&
               std::memcmp(groups.get(), other.groups.get(), sizeof(ProductGroups_Tag)) == 0;
    }
    // Returns the whole field, zeros and leftover bytes included. Product numbers start at 1 and
    // the array at 0.
    std::string productField(int number, int language) const
    {
        return std::string(library->products[number - 1].names[language], ZK4_PRODUCT_NAME_SIZE);
    }
    // A group number is used as the index without subtracting 1, and the language comes first, the
    // other way round from products.
    std::string groupField(int number, int language) const
    {
        return std::string(groups->names[language][number], ZK4_GROUP_NAME_SIZE);
    }
    void setProductName(int number, int language, const char* utf8)
    {
        Utility_copyNameZeroFill(library->products[number - 1].names[language], ZK4_PRODUCT_NAME_SIZE, utf8);
    }
    // Works on this menu's own records: an accepted import changes them in place.
    NamesImportResult import(const QByteArray& csv, NamesImportOptions options = {})
    {
        return ZK4NamesCsv_import(csv, *library, *groups, options);
    }
};

// The getters give access to the library loaded by the call before them. The tests work on copies,
// so what one test imports does not reach the next.
Menu builtInMenu()
{
    ZK4Menus_loadDefaultLibrary();
    return {std::make_unique<ProductLibrary>(*ZK4Menus_getProductsMenu()),
            std::make_unique<ProductGroups_Tag>(*ZK4Menus_getProductGroups())};
}

// The name must not be longer than the width, or the unsigned subtraction wraps to a huge count. A
// NUL inside the name counts as one of its bytes.
std::string zeroFilled(const std::string& name, int width)
{
    return name + std::string(std::size_t(width) - name.size(), '\0');
}

// The row counts from 1 with the header as row 1, as productRow and groupRow give it, and the
// language is the index without the two leading columns.
struct Edit
{
    int row;
    int language;
    QString cell;
};

// The menu's table with some cells changed, the way a spreadsheet saves it again.
QByteArray editedTable(const Menu& menu, std::initializer_list<Edit> edits)
{
    QList<QStringList> rows;
    for (const CsvRecord& record : ZK4Csv_read(ZK4NamesCsv_export(*menu.library, *menu.groups)).records)
        rows.append(record.cells);
    // The columns kind and number come before the languages. Product 1 in German is therefore row
    // 2, found at rows[1], and cell 2 + 5 = 7. Other cells go back as they were exported.
    for (const Edit& edit : edits)
        rows[edit.row - 1][2 + edit.language] = edit.cell;
    return ZK4Csv_write(rows);
}

QStringList refusalLines(const NamesImportResult& result)
{
    QStringList lines;
    for (const NamesRefusal& refusal : result.refused)
        lines.append(ZK4NamesCsv_refusalText(refusal));
    return lines;
}

TEST(NamesCsvTest, ExportsProductsThenGroupsWithTheLanguagesInIndexOrder)
{
    const Menu menu = builtInMenu();
    const QByteArray csv = ZK4NamesCsv_export(*menu.library, *menu.groups);
    // The file starts with a UTF-8 byte-order mark and its rows end in CR LF. A line break inside
    // a name stays a plain LF, and the cell is quoted for it.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "kind,number,English,French,FrenchCanadian,Spanish,Portuguese,German,Korean,Russian,"
                               "Italian,Katakana\r\n"
                               "product,1,\"French\nFries\",Frites,\"Patates\n\tfrites\","));
    const CsvReadResult table = ZK4Csv_read(csv);
    ASSERT_TRUE(table.ok);
    // One header, 40 products and 3 groups make 44 records. Records are counted, not lines of
    // text, because names contain line breaks.
    ASSERT_EQ(table.records.size(), 1 + ZK4_PRODUCT_COUNT + 3);
    // Takes the first 2 + 3 + 1 = 6 cells, up to and including Spanish, where the built-in name
    // has three lines.
    EXPECT_EQ(table.records[productRow(8) - 1].cells.mid(0, 2 + Spanish + 1),
              (QStringList{u"product"_s, u"8"_s, u"Bacon\nStrips"_s, u"Tranches\nde Bacon"_s, u"Tranches\nde Bacon"_s,
                           u"Tiras\nde\nTocino"_s}));
    // A product without names still gets its row, with ten empty cells.
    EXPECT_EQ(table.records[productRow(40) - 1].cells, (QStringList{u"product"_s, u"40"_s} + QStringList(10)));
    EXPECT_EQ(
        table.records[groupRow(1) - 1].cells,
        (QStringList{u"group"_s, u"1"_s, u"BREAKFAST"_s, u"PT-DEJNR"_s, u"PT-DEJNR"_s, u"DESAYUNO"_s, u"CAFE MAN."_s,
                     u"FRUHSTUCK"_s, u"아침식사"_s, u"ЗАВТРАК"_s, u"COLAZIONE"_s, u"朝食\nチキン"_s}));
}

// The built-in names include some no one could type (a tab, three lines, a zero-width space, a line break in a
// group name); names from elsewhere may hold bytes that are not UTF-8 or bytes after their NUL.
TEST(NamesCsvTest, ImportingAnExportedTableChangesNoByte)
{
    Menu menu = builtInMenu();
    // 0xFF cannot occur in UTF-8, so no text cell can carry this name back unaltered, nor the
    // bytes behind the NUL. The import can keep them only by leaving a field alone when its cell
    // has not changed. The lengths 10 and 9 count the NUL inside the literal and leave out the
    // closing one.
    std::memcpy(menu.library->products[3].names[German], "Fisch\xFF\0old", 10);
    std::memcpy(menu.groups->names[English][2], "LUNCH\0AST", 9);
    const Menu before = menu.copy();

    const NamesImportResult result = menu.import(ZK4NamesCsv_export(*menu.library, *menu.groups));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.failure, NamesImportFailure::None);
    EXPECT_TRUE(result.refused.isEmpty());
    EXPECT_EQ(result.changed, 0);
    EXPECT_TRUE(menu == before);
}

TEST(NamesCsvTest, ARefusedCellStopsTheWholeImportUnlessRefusedCellsAreSkipped)
{
    Menu menu = builtInMenu();
    // Two names their boxes would accept and one with é. The refused cell belongs to product 2,
    // which is row 3 of the table.
    const QByteArray csv = editedTable(menu, {
                                                 {productRow(1), German, u"Pommes\nFrites"_s},
                                                 {productRow(14), Korean, u"감자"_s},
                                                 {productRow(2), French, u"Pilons de\nPoulé"_s},
                                             });
    const Menu before = menu.copy();

    const NamesImportResult refused = menu.import(csv);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.failure, NamesImportFailure::Refused);
    EXPECT_EQ(refusalLines(refused), QStringList{u"row 3, French: é cannot be shown by the controller"_s});
    EXPECT_EQ(refused.changed, 0);
    // The two acceptable names must not be stored either: without skipRefused an import takes all
    // changes or none.
    EXPECT_TRUE(menu == before);

    // The same table can be used again because the refused import changed nothing. Now ok is true
    // although the refusal is still listed, so a caller has to look at the list to learn what was
    // left out.
    const NamesImportResult skipped = menu.import(csv, {.skipRefused = true});
    EXPECT_TRUE(skipped.ok);
    EXPECT_EQ(refusalLines(skipped), refusalLines(refused));
    EXPECT_EQ(skipped.changed, 2);
    Menu expected = before.copy();
    expected.setProductName(1, German, "Pommes\nFrites");
    expected.setProductName(14, Korean, "\xEA\xB0\x90\xEC\x9E\x90");
    EXPECT_TRUE(menu == expected);
}

TEST(NamesCsvTest, RefusesEachCellWithTheReasonOfTheBoxItWouldBeTypedInto)
{
    struct Case
    {
        int row;
        int language;
        QString cell;
        QString reason;
    };
    // The less obvious limits: two lines of nine make 18 characters, one over the 17 allowed
    // together. Ten Hangul syllables are within a group name's ten characters but need 30 bytes in
    // a field of 28, so the reason is the length of the name and not a character count. CR LF is
    // taken as LF before duplicates are sought, so both spellings of French Fries collide.
    const Case cases[] = {
        {productRow(1), English, u"ABCDEFGHIJ"_s, u"at most 9 characters on a line"_s},
        {productRow(1), Katakana, u"アイウエオカキ"_s, u"at most 6 characters on a line"_s},
        {productRow(1), English, u"AB\nABCDEFGHIJ"_s, u"at most 9 characters on a line"_s},
        {productRow(1), English, u"A\nB\nC"_s, u"a name has at most two lines"_s},
        {productRow(1), English, u"ABCDEFGHI\r\nABCDEFGHI"_s, u"at most 17 characters on two lines"_s},
        {productRow(1), English, u"A\tB"_s, u"U+0009 cannot be shown by the controller"_s},
        {productRow(1), English, u"A\bB"_s, u"U+0008 cannot be shown by the controller"_s},
        {productRow(1), English, u"Fries \U0001F35F"_s, u"\U0001F35F cannot be shown by the controller"_s},
        {productRow(1), German, u"Stäbchen"_s, u"ä cannot be shown by the controller"_s},
        {productRow(2), English, u"French\nFries"_s, u"Product name is duplicated!"_s},
        {productRow(2), English, u"French\r\nFries"_s, u"Product name is duplicated!"_s},
        {groupRow(1), English, u"all recipe"_s, u"\"all recipe\" group name is reserved!"_s},
        {groupRow(1), German, u"Alle Rezep"_s, u"\"Alle Rezep\" group name is reserved!"_s},
        {groupRow(1), English, u"LUNCH"_s, u"Group name is duplicated!"_s},
        {groupRow(1), English, u"EARLY\nBIRD"_s, u"a group name has one line"_s},
        {groupRow(1), French, u"Déjeuner"_s, u"é cannot be shown by the controller"_s},
        {groupRow(1), English, u"BREAKFASTS"_s + u"!"_s, u"at most 10 characters"_s},
        {groupRow(1), Katakana, u"アイウエオカキクケコ"_s, u"at most 9 characters"_s},
        {groupRow(1), Korean, u"가나다라마바사아자차"_s, u"Group name is too long!"_s},
    };
    for (const Case& c : cases) {
        Menu menu = builtInMenu();
        const Menu before = menu.copy();
        // A single edit on a fresh menu, so a second refusal would mean that an unchanged built-in
        // name had been judged.
        const NamesImportResult result = menu.import(editedTable(menu, {{c.row, c.language, c.cell}}));
        EXPECT_EQ(result.failure, NamesImportFailure::Refused) << c.cell.toStdString();
        // Has to be an ASSERT, as the checks below index the first refusal.
        ASSERT_EQ(result.refused.size(), 1) << c.cell.toStdString();
        EXPECT_EQ(result.refused[0].row, c.row);
        EXPECT_EQ(result.refused[0].language, c.language);
        EXPECT_EQ(result.refused[0].reason, c.reason) << c.cell.toStdString();
        EXPECT_TRUE(menu == before) << c.cell.toStdString();
    }
}

TEST(NamesCsvTest, StoresAcceptedNamesAsTheirBoxesDo)
{
    struct Case
    {
        const char* what;
        int row;
        int language;
        QString cell;
        std::string field; // the whole field afterwards
    };
    // Product fields are filled with zeros, but a group name is written only up to its NUL. EGGS
    // and its NUL cover the first five bytes of BREAKFAST and leave FAST; Lunch covers six and
    // leaves AST. Those expected strings need an explicit length, or they would end at the inner
    // NUL. Lunch is accepted beside LUNCH because the comparison of group names minds the case.
    const Case cases[] = {
        {"a product name fills its field with zeros", productRow(1), English, u"Fries"_s, zeroFilled("Fries", 58)},
        {"a spreadsheet's CR LF is a line feed", productRow(1), English, u"Hot\r\nFries"_s,
         zeroFilled("Hot\nFries", 58)},
        {"so is a lone CR", productRow(1), English, u"Hot\rFries"_s, zeroFilled("Hot\nFries", 58)},
        {"9 characters, a break and 8 reach the input limit", productRow(1), English, u"ABCDEFGHI\nABCDEFGH"_s,
         zeroFilled("ABCDEFGHI\nABCDEFGH", 58)},
        {"six Katakana characters a line", productRow(1), Katakana, u"アイウエオカ\nキ"_s,
         zeroFilled("\xE3\x82\xA2\xE3\x82\xA4\xE3\x82\xA6\xE3\x82\xA8\xE3\x82\xAA\xE3\x82\xAB\n\xE3\x82\xAD", 58)},
        {"a group name keeps the bytes behind its NUL", groupRow(1), English, u"EGGS"_s,
         zeroFilled(std::string("EGGS\0FAST", 9), 28)},
        {"the duplicate test of groups is exact", groupRow(1), English, u"Lunch"_s,
         zeroFilled(std::string("Lunch\0AST", 9), 28)},
        {"ten characters of a group name", groupRow(1), English, u"ABCDEFGHIJ"_s, zeroFilled("ABCDEFGHIJ", 28)},
    };
    for (const Case& c : cases) {
        Menu menu = builtInMenu();
        const NamesImportResult result = menu.import(editedTable(menu, {{c.row, c.language, c.cell}}));
        EXPECT_TRUE(result.ok) << c.what << ": " << refusalLines(result).join(u'\n').toStdString();
        EXPECT_EQ(result.changed, 1) << c.what;
        const bool group = c.row >= groupRow(1);
        // Row 0 of each kind is the offset back to a number: row 42 less groupRow(0), which is 41,
        // is group 1, and row 2 less productRow(0), which is 1, is product 1.
        const std::string field = group ? menu.groupField(c.row - groupRow(0), c.language)
                                        : menu.productField(c.row - productRow(0), c.language);
        EXPECT_EQ(field, c.field) << c.what;
    }
}

TEST(NamesCsvTest, AnEmptyCellKeepsItsNameUnlessEmptyCellsClearNames)
{
    Menu menu = builtInMenu();
    const QByteArray csv =
        editedTable(menu, {{productRow(1), English, QString()}, {productRow(2), Russian, QString()}});
    const Menu before = menu.copy();
    // By default an empty cell means no change, so a table with gaps cannot wipe names by
    // accident.
    EXPECT_EQ(menu.import(csv).changed, 0);
    EXPECT_TRUE(menu == before);

    const NamesImportResult cleared = menu.import(csv, {.clearEmpty = true});
    EXPECT_TRUE(cleared.ok);
    EXPECT_EQ(cleared.changed, 2);
    // Clearing zeroes the whole field and not just its first byte.
    EXPECT_EQ(menu.productField(1, English), std::string(58, '\0'));
    EXPECT_EQ(menu.productField(2, Russian), std::string(58, '\0'));

    Menu grouped = builtInMenu();
    // A group must keep a name in the language, so clearEmpty does not help here: the empty cell
    // is refused like an empty box. Group 2 is row 41 + 2 = 43.
    const NamesImportResult group =
        grouped.import(editedTable(grouped, {{groupRow(2), Italian, QString()}}), {.clearEmpty = true});
    EXPECT_EQ(refusalLines(group), QStringList{u"row 43, Italian: Group name could not be empty!"_s});
}

TEST(NamesCsvTest, NamesAreJudgedAgainstTheNamesTheOthersWillHold)
{
    Menu menu = builtInMenu();
    // Both pairs trade names. Judged against the records as they stand, all four cells would be
    // duplicates; they pass because they are compared with the names the whole table leads to.
    const NamesImportResult swapped = menu.import(editedTable(menu, {
                                                                        {productRow(1), English, u"Chicken\nLegs"_s},
                                                                        {productRow(2), English, u"French\nFries"_s},
                                                                        {groupRow(1), English, u"LUNCH"_s},
                                                                        {groupRow(2), English, u"BREAKFAST"_s},
                                                                    }));
    EXPECT_TRUE(swapped.ok) << refusalLines(swapped).join(u'\n').toStdString();
    EXPECT_EQ(menu.productField(1, English), zeroFilled("Chicken\nLegs", 58));
    EXPECT_EQ(menu.productField(2, English), zeroFilled("French\nFries", 58));
    // LUNCH and its NUL take bytes 0 to 5 of the field that held BREAKFAST, so AST is left at
    // bytes 6 to 8.
    EXPECT_EQ(menu.groupField(1, English), zeroFilled("LUNCH", 28).replace(6, 3, "AST"));
    EXPECT_EQ(menu.groupField(2, English), zeroFilled("BREAKFAST", 28));

    Menu both = builtInMenu();
    // Neither product held the name before, so neither has the better claim and both rows are
    // refused.
    const NamesImportResult same = both.import(editedTable(both, {
                                                                     {productRow(5), Italian, u"Pizza"_s},
                                                                     {productRow(6), Italian, u"Pizza"_s},
                                                                 }));
    EXPECT_EQ(refusalLines(same), (QStringList{u"row 6, Italian: Product name is duplicated!"_s,
                                               u"row 7, Italian: Product name is duplicated!"_s}));
}

// Product 1 gives its name to product 2 and takes a new one; when product 2's new name is skipped, product 2
// keeps the name product 1 wanted.
TEST(NamesCsvTest, SkippingARefusedCellJudgesTheOthersAgainstTheNameItKeeps)
{
    Menu menu = builtInMenu();
    const QByteArray csv = editedTable(menu, {
                                                 {productRow(1), English, u"Chicken\nLegs"_s},
                                                 {productRow(2), English, u"Poulé"_s},
                                                 {productRow(3), English, u"Burger"_s},
                                             });
    const NamesImportResult all = menu.import(csv);
    // Product 1 is not refused here: by the table, product 2 would give up Chicken Legs, so its
    // name seems free.
    EXPECT_EQ(refusalLines(all), QStringList{u"row 3, English: é cannot be shown by the controller"_s});

    const NamesImportResult skipped = menu.import(csv, {.skipRefused = true});
    EXPECT_TRUE(skipped.ok);
    // Once row 3 is skipped, product 2 keeps Chicken Legs and product 1 can no longer have it. One
    // skipped cell can thus cause another refusal, so the cells that remain must be judged again
    // after a skip. The refusals are listed in row order.
    EXPECT_EQ(refusalLines(skipped), (QStringList{u"row 2, English: Product name is duplicated!"_s,
                                                  u"row 3, English: é cannot be shown by the controller"_s}));
    // Only Burger is stored; product 1 keeps its old name.
    EXPECT_EQ(skipped.changed, 1);
    EXPECT_EQ(menu.productField(1, English), zeroFilled("French\nFries", 58));
    EXPECT_EQ(menu.productField(3, English), zeroFilled("Burger", 58));
}

TEST(NamesCsvTest, RefusesRowsThatNameNoProductOrGroupOrOneAlreadyNamed)
{
    // Ten names, which with kind and number make the 12 cells of a full row.
    const QString names = u",A,B,C,D,E,F,G,H,I,J\n"_s;
    struct Case
    {
        QString row;
        QString line;
    };
    // The %1 row makes sure that text from the file appears in the message as it is and is not
    // taken for a QString::arg placeholder. The group range ends at 3 because the built-in menu
    // has three groups, whereas the product range is fixed at 40.
    const Case cases[] = {
        {u"product,5,A,B\n"_s, u"row 3: The row has 4 cells where the header has 12."_s},
        {u"recipe,5"_s + names, u"row 3: The kind \"recipe\" is neither \"product\" nor \"group\"."_s},
        {u"product,41"_s + names, u"row 3: \"41\" is not the number of a product (1 to 40)."_s},
        {u"product,0"_s + names, u"row 3: \"0\" is not the number of a product (1 to 40)."_s},
        {u"product,%1"_s + names, u"row 3: \"%1\" is not the number of a product (1 to 40)."_s},
        {u"group,4"_s + names, u"row 3: \"4\" is not the number of a group (1 to 3)."_s},
        {u"product,2"_s + names, u"row 3: Product 2 is already in row 2."_s},
    };
    for (const Case& c : cases) {
        Menu menu = builtInMenu();
        const Menu before = menu.copy();
        // The faulty row is always row 3, between two good ones, which shows whether reading goes
        // on behind it. It brings its own line end.
        const QString csv = ZK4NamesCsv_columns().join(u',') + u"\nproduct,2,Wings,,,,,,,,,\n"_s + c.row +
                            u"product,3,Nuggets,,,,,,,,,\n"_s;
        const NamesImportResult refused = menu.import(csv.toUtf8());
        EXPECT_EQ(refusalLines(refused), QStringList{c.line}) << c.row.toStdString();
        EXPECT_TRUE(menu == before) << c.row.toStdString();

        const NamesImportResult skipped = menu.import(csv.toUtf8(), {.skipRefused = true});
        EXPECT_EQ(refusalLines(skipped), QStringList{c.line}) << c.row.toStdString();
        // In the last case row 3 names product 2 a second time. The earlier row wins, so Wings is
        // stored and not A.
        EXPECT_EQ(menu.productField(2, English), zeroFilled("Wings", 58));
        EXPECT_EQ(menu.productField(3, English), zeroFilled("Nuggets", 58));
    }

    Menu noGroups = builtInMenu();
    // With no groups there is no range to quote, hence a message of its own instead of "1 to 0".
    noGroups.groups->groupCount = 0;
    const NamesImportResult none =
        noGroups.import((ZK4NamesCsv_columns().join(u',') + u"\ngroup,1"_s + names).toUtf8());
    EXPECT_EQ(refusalLines(none), QStringList{u"row 2: \"1\" is not the number of a group: the menu has none."_s});
}

// Written by hand, as a script or a text editor would: LF line ends, no byte-order mark, only the rows that
// change, the kind in capitals and spaces around the number.
TEST(NamesCsvTest, ATableNeedNotHoldEveryRow)
{
    Menu menu = builtInMenu();
    Menu expected = menu.copy();
    // The blank line is passed over, and the nine empty cells leave the other languages of product
    // 5 alone.
    const QByteArray csv = "kind,number,English,French,FrenchCanadian,Spanish,Portuguese,German,Korean,Russian,"
                           "Italian,Katakana\n"
                           "\n"
                           "Product, 5 ,Hot Dog,,,,,,,,,\n";
    const NamesImportResult result = menu.import(csv);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.changed, 1);
    expected.setProductName(5, English, "Hot Dog");
    EXPECT_TRUE(menu == expected);
}

TEST(NamesCsvTest, RefusesAFileWhoseFirstRowDoesNotNameTheColumns)
{
    const QString columns = u"The first row must name the columns kind, number, English, French, FrenchCanadian, "
                            u"Spanish, Portuguese, German, Korean, Russian, Italian, Katakana; "_s;
    struct Case
    {
        QByteArray csv;
        QString problem;
    };
    // The first column that does not fit is reported, counting from 1. A table separated by
    // semicolons has no commas to split at, so its whole header arrives as column 1.
    const Case cases[] = {
        {"", u"the file is empty."_s},
        {"kind,number,English,French,FrenchCanadian,Spanish,Portuguese,German,Korean,Russian,Italian\n",
         u"column 12, \"Katakana\", is missing."_s},
        {"kind,number,English,French,FrenchCanadian,Spanish,Portuguese,Deutsch,Korean,Russian,Italian,Katakana\n",
         u"column 8 is \"Deutsch\" where \"German\" belongs."_s},
        {"kind,number,English,French,FrenchCanadian,Spanish,Portuguese,German,Korean,Russian,Italian,Katakana,Notes\n",
         u"column 13, \"Notes\", is one too many."_s},
        {"product,1,French Fries,Frites,,,,,,,,\n", u"column 1 is \"product\" where \"kind\" belongs."_s},
        {"kind;number;English;French\n", u"column 1 is \"kind;number;English;French\" where \"kind\" belongs."_s},
    };
    for (const Case& c : cases) {
        Menu menu = builtInMenu();
        const Menu before = menu.copy();
        const NamesImportResult result = menu.import(c.csv);
        EXPECT_EQ(result.failure, NamesImportFailure::Header);
        // The message starts with the full list of columns whatever the problem, so it can be
        // corrected from the message alone.
        EXPECT_EQ(result.message, columns + c.problem);
        EXPECT_TRUE(menu == before);
    }
}

TEST(NamesCsvTest, RefusesAFileThatIsNotCsvText)
{
    Menu menu = builtInMenu();
    const Menu before = menu.copy();
    QByteArray csv = editedTable(menu, {});
    // A lone 0xE9 is é in Latin-1. In UTF-8 it starts a sequence of three bytes, and the t after
    // it cannot continue one.
    csv.replace("Frites,", "Fr\xE9tes,");
    const NamesImportResult result = menu.import(csv);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, NamesImportFailure::NotText);
    EXPECT_EQ(result.line, 3); // the line break inside the first name
    EXPECT_EQ(result.message, u"line 3: The file is not UTF-8 text."_s);
    EXPECT_TRUE(menu == before);
}

// A table of any size would be read whole into memory: a file larger than any names table is refused unread.
TEST(NamesCsvTest, AFileLargerThanAnyTableIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    Menu menu = builtInMenu();
    const Menu before = menu.copy();
    QByteArray csv = editedTable(menu, {});
    const QString fileName = dir.filePath(u"names.csv"_s);
    // The largest size allowed and one byte more, to pin the limit from both sides.
    for (const qint64 size : {ZK4_NAMES_CSV_MAX_BYTES, ZK4_NAMES_CSV_MAX_BYTES + 1}) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Spaces pad the table to the exact size, so the table itself must be smaller than the
        // limit.
        file.write(csv + QByteArray(size - csv.size(), ' '));
        file.close();
        const NamesImportResult result =
            ZK4NamesCsv_importFile(fileName, *menu.library, *menu.groups, NamesImportOptions{true, false});
        // At the limit the file has to be read. What the import then makes of the trailing spaces
        // does not matter here, only that the size was not the reason to turn the file away.
        if (size == ZK4_NAMES_CSV_MAX_BYTES) {
            EXPECT_NE(result.failure, NamesImportFailure::Unreadable) << result.message.toStdString();
            continue;
        }
        EXPECT_EQ(result.failure, NamesImportFailure::Unreadable);
        EXPECT_EQ(result.cause, u"The file is 262145 bytes; a names table is at most 262144."_s);
        EXPECT_TRUE(menu == before);
    }
}

} // namespace
