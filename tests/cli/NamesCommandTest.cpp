/*
 * Runs the export and import of the names command on the default menu and checks the files, the
 * messages and the exit status. The fixture exports the table before each test; a test then
 * imports it unchanged, or first rewrites it with writeTranslatedTable, which makes two names that
 * are accepted and one that is refused. productName and the record helpers read the results
 * straight from the file's bytes. Products are numbered from 1 in the table and from 0 in the
 * file's slots.
 */
#include "CliRun.h"
#include "LibraryFixture.h"
#include "NameField.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class NamesCommand : public Cli
{
protected:
    void SetUp() override
    {
        writeBytes("menu.cbr", defaultMenuBytes());
        ASSERT_EQ(runCli({"names", "export", path("menu.cbr"), "-o", path("names.csv")}).status, 0);
    }

    // The exported table as a translator's spreadsheet saves it again: a name changed in German, a Korean name
    // added to an empty slot, and a French name with a letter the controller cannot show.
    void writeTranslatedTable() const
    {
        // Each replacement needs the exported text to match exactly; a text that is not found
        // changes nothing, and the counts the tests expect then fail. The CR LF inside the quoted
        // German cell has to end up as a plain LF in the stored name.
        QString table = QString::fromUtf8(readBytes("names.csv"));
        table.replace(u"\"Kartoffel-\nstaebchen\""_s, u"\"Pommes\r\nFrites\""_s);
        // Seven commas after the number lead to the seventh language column, Korean, which is
        // index 6 in the record.
        table.replace(u"product,14,,,,,,,,"_s, u"product,14,,,,,,,감자,"_s);
        table.replace(u"product,2,\"Chicken\nLegs\",\"Pilons de\nPoulet\""_s,
                      u"product,2,\"Chicken\nLegs\",\"Pilons de\nPoulé\""_s);
        writeBytes("names.csv", table.toUtf8());
    }

    QString productName(const QByteArray& file, int slot, int language) const
    {
        // Product records lie one after another, so slot 13 (number 14 in the table) starts 13
        // record sizes after the first.
        const Product product = readAt<Product>(file, ZK4_FIRST_PRODUCT_POSITION + sizeof(Product) * slot);
        return Utility_convertUtf8ToUnicode(product.names[language], ZK4_PRODUCT_NAME_SIZE);
    }
};

TEST_F(NamesCommand, AnUnchangedTableGivesBackTheSameFile)
{
    EXPECT_TRUE(readBytes("names.csv").startsWith("\xEF\xBB\xBFkind,number,English,"));
    const CliRun run = runCli({"names", "import", path("names.csv"), path("menu.cbr"), "-o", path("out.cbr")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Nothing changed, yet the output is still written, with the same bytes as the menu.
    EXPECT_EQ(run.out, path("out.cbr") + ": 0 names changed\n");
    EXPECT_EQ(readBytes("out.cbr"), readBytes("menu.cbr"));
}

TEST_F(NamesCommand, ARefusedNameWritesNothingAndSaysWhichCellAndWhy)
{
    writeTranslatedTable();
    const CliRun run = runCli({"names", "import", path("names.csv"), path("menu.cbr"), "-o", path("out.cbr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // Rows count records, not lines: the header is row 1 and product 2 is row 3, although quoted
    // names before it hold line breaks.
    EXPECT_EQ(run.err, path("names.csv") + u": row 3, French: é cannot be shown by the controller\n"_s +
                           path("out.cbr") + ": not written: 1 refused (--skip-refused imports the rest)\n");
    EXPECT_FALSE(QFile::exists(path("out.cbr")));
}

TEST_F(NamesCommand, SkippingRefusedNamesImportsTheRestAndListsWhatWasSkipped)
{
    writeTranslatedTable();
    // Input and output are the same file here, so the comparison below has to get the unchanged
    // menu from defaultMenuBytes again.
    const CliRun run =
        runCli({"names", "import", path("names.csv"), path("menu.cbr"), "-o", path("menu.cbr"), "--skip-refused"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, path("menu.cbr") + ": 2 names changed, 1 refused and skipped\n");
    EXPECT_EQ(run.err, path("names.csv") + u": row 3, French: é cannot be shown by the controller\n"_s);

    const QByteArray before = defaultMenuBytes();
    const QByteArray after = readBytes("menu.cbr");
    EXPECT_EQ(productName(after, 0, 5), u"Pommes\nFrites"_s);
    EXPECT_EQ(productName(after, 13, 6), u"감자"_s);
    EXPECT_EQ(productName(after, 1, 1), u"Pilons de\nPoulet"_s);
    // Only the two names' fields and the CRCs of their records differ.
    QByteArray expected = before;
    for (const auto& [slot, language, name] : {std::tuple{0, 5, "Pommes\nFrites"}, std::tuple{13, 6, "감자"}}) {
        const qsizetype position = ZK4_FIRST_PRODUCT_POSITION + sizeof(Product) * slot;
        Product product = readAt<Product>(before, position);
        Utility_copyNameZeroFill(product.names[language], ZK4_PRODUCT_NAME_SIZE, name);
        // The CRC comes from the result, so its value takes no part in the comparison, while the
        // rest of the record does.
        product.recordCrc = readAt<Product>(after, position).recordCrc;
        writeAt(expected, position, product);
    }
    // The header is taken whole from the result in the same way.
    writeAt(expected, 0, readAt<LibraryHeader>(after, 0));
    EXPECT_TRUE(after == expected);
}

#ifndef _WIN32
TEST_F(NamesCommand, WhatCannotBeReadIsRefusedWithItsCause)
{
    writeBytes("header.csv", "kind,number,English\nproduct,1,Fries\n");
    // Opening a FIFO with nobody at the other end blocks, so the command has to look at the file
    // type before it opens the path, or the test would hang.
    ASSERT_EQ(::mkfifo(path("fifo.csv").toLocal8Bit().constData(), 0600), 0);
    struct Case
    {
        QStringList arguments;
        QString err;
    };
    const Case cases[] = {
        {{"names", "import", path("header.csv"), path("menu.cbr"), "-o", path("out.cbr")},
         path("header.csv") + ": The first row must name the columns kind, number, English, French, FrenchCanadian, "
                              "Spanish, Portuguese, German, Korean, Russian, Italian, Katakana; column 4, \"French\", "
                              "is missing.\n"},
        {{"names", "import", path("fifo.csv"), path("menu.cbr"), "-o", path("out.cbr")},
         path("fifo.csv") + ": not a regular file\n"},
        {{"names", "import", path("absent.csv"), path("menu.cbr"), "-o", path("out.cbr")},
         path("absent.csv") + ": No such file or directory\n"},
        {{"names", "import", path("names.csv"), path("absent.cbr"), "-o", path("out.cbr")},
         path("absent.cbr") + ": No such file or directory\n"},
        {{"names", "export", path("menu.cbr"), "-o", path("fifo.csv")}, path("fifo.csv") + ": not a regular file\n"},
        {{"names", "export", path("menu.cbr"), "-o", path("no/names.csv")},
         path("no/names.csv") + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(QFile::exists(path("out.cbr")));
    }
}
#endif

TEST_F(NamesCommand, UsageErrorsNameTheCommand)
{
    const struct
    {
        QStringList arguments;
        QString firstLine;
    } cases[] = {
        {{"names"}, "names: a subcommand is required"},
        {{"names", "export", path("menu.cbr")}, "names export: missing --output"},
        {{"names", "import", path("names.csv"), path("menu.cbr")}, "names import: missing --output"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        // Status 2 marks a wrong command line, whereas an input or output file that cannot be used
        // gives 1. Only the first line of the message is compared.
        EXPECT_EQ(run.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.section(u'\n', 0, 0), c.firstLine);
    }
}

} // namespace
