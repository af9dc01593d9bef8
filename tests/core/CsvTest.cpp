/*
 * Checks the CSV reader and writer on text as spreadsheets save it. Tables of cases feed bytes to
 * ZK4Csv_read and compare either the cells, with cellsOf dropping the line numbers, or the error
 * message and its line. The writer's output is compared byte by byte and then read back, so the
 * two must agree on quoting, line ends and the byte-order mark.
 */
#include "Csv.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QList<QStringList> cellsOf(const CsvReadResult& result)
{
    QList<QStringList> cells;
    for (const CsvRecord& record : result.records)
        cells.append(record.cells);
    return cells;
}

TEST(CsvTest, ReadsRecordsAsSpreadsheetsWriteThem)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QList<QStringList> expected;
    };
    // One literal is split after its last hex escape, because such an escape runs on over further
    // hex digits and would swallow the b that follows.
    const Case cases[] = {
        {"CR LF line ends", "a,b\r\nc,d\r\n", {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        {"LF line ends, none after the last", "a,b\nc,d", {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        {"a byte-order mark is not text", "\xEF\xBB\xBFkind,x\r\n", {{u"kind"_s, u"x"_s}}},
        {"empty cells", ",,\n", {{u""_s, u""_s, u""_s}}},
        {"an empty line is one empty cell", "a\n\nb\n", {{u"a"_s}, {u""_s}, {u"b"_s}}},
        {"quoted comma and doubled quotation mark", "\"x,y\",\"say \"\"hi\"\"\"\n", {{u"x,y"_s, u"say \"hi\""_s}}},
        {"line breaks inside quotes are kept as they are",
         "\"A\nB\",\"C\r\nD\",\"E\rF\"\r\n",
         {{u"A\nB"_s, u"C\r\nD"_s, u"E\rF"_s}}},
        {"an empty quoted cell at the end of the file", "a,\"\"", {{u"a"_s, u""_s}}},
        {"UTF-8 text", "Fr\xC3\xA9nch,\xEA\xB0\x90\xEC\x9E\x90\n", {{u"Frénch"_s, u"감자"_s}}},
        {"spaces belong to the cell", " a , b \n", {{u" a "_s, u" b "_s}}},
        {"a U+FEFF that starts a later line is text",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{u"a"_s}, {u"\uFEFFb"_s}}},
        {"only the first of two byte-order marks is one", "\xEF\xBB\xBF\xEF\xBB\xBFx", {{u"\uFEFFx"_s}}},
    };
    for (const Case& c : cases) {
        const CsvReadResult result = ZK4Csv_read(c.bytes);
        EXPECT_TRUE(result.ok) << c.name << ": " << result.message.toStdString();
        EXPECT_EQ(cellsOf(result), c.expected) << c.name;
    }
    // An empty file has no records, whereas an empty line is a record with one empty cell.
    EXPECT_TRUE(ZK4Csv_read(QByteArray()).records.isEmpty());
}

TEST(CsvTest, RecordsKnowTheLineTheyStartOn)
{
    const CsvReadResult result = ZK4Csv_read("a\n\"b\nc\"\nd\n");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.records.size(), 3);
    EXPECT_EQ(result.records[0].line, 1);
    EXPECT_EQ(result.records[1].line, 2);
    EXPECT_EQ(result.records[2].line, 4);
}

TEST(CsvTest, RefusesMalformedTextNamingTheLine)
{
    struct Case
    {
        QByteArray bytes;
        int line;
        QString message;
    };
    const Case cases[] = {
        {"a,b\nc\"d,e\n", 2, u"A quotation mark stands inside a cell that does not begin with one."_s},
        {"a\n\"b\"c\n", 2, u"Text follows the closing quotation mark of a cell."_s},
        {"a\n\"b\"\rc\n", 2, u"Text follows the closing quotation mark of a cell."_s},
        {"a\rb\n", 1, u"A carriage return stands alone outside quotation marks."_s},
        {"a\nb\n\"c\nd\ne", 3, u"A cell that begins with a quotation mark is not closed."_s},
        {"a\nb\nFr\xE9nch\n", 3, u"The file is not UTF-8 text."_s},
        {"a\n\xEF\xBB\xBF\xED\xA0\x80\n", 2, u"The file is not UTF-8 text."_s},
        {"\xFF\xFEk\0i\0", 1, u"The file is not UTF-8 text."_s},
    };
    for (const Case& c : cases) {
        const CsvReadResult result = ZK4Csv_read(c.bytes);
        EXPECT_FALSE(result.ok) << c.bytes.toStdString();
        EXPECT_EQ(result.line, c.line) << c.bytes.toStdString();
        EXPECT_EQ(result.message, c.message) << c.bytes.toStdString();
        // Records read before the error are not handed out, so a caller cannot use half a table.
        EXPECT_TRUE(result.records.isEmpty());
    }
}

TEST(CsvTest, WritesUtf8WithAByteOrderMarkAndQuotesOnlyWhatNeedsIt)
{
    const QByteArray written = ZK4Csv_write({{u"kind"_s, u"a,b"_s}, {u"say \"hi\""_s, u"A\nB"_s, u"Fr\u00e9"_s}});
    // Records end in CR LF, while a line break inside a cell stays as it is.
    EXPECT_EQ(written, QByteArray("\xEF\xBB\xBFkind,\"a,b\"\r\n\"say \"\"hi\"\"\",\"A\nB\",Fr\xC3\xA9\r\n"));
}

TEST(CsvTest, ReadsBackWhatItWrites)
{
    // Unquoted, the lone CR would be refused by the reader and the LF would start a new record, so
    // the test passes only if the writer quotes both.
    const QList<QStringList> records = {
        {u""_s, u" "_s, u","_s, u"\""_s, u"\"\""_s},
        {u"\r\n"_s, u"\n"_s, u"\r"_s, u"a\r\nb\nc"_s},
        {u"\u30c1\u30ad\u30f3"_s, u"\tx"_s},
    };
    const CsvReadResult result = ZK4Csv_read(ZK4Csv_write(records));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(cellsOf(result), records);
}

} // namespace
