// A menu is read the same way by every command, a menu file or its JSON form told apart by what the file holds,
// each failure told for the kind it is; and the commands keep their records to themselves.
#include "CliRun.h"
#include "Library.h"
#include "LibraryFixture.h"

#include <QFileInfo>
#include <cstring>

namespace {

using namespace Qt::StringLiterals;

class MenuInput : public Cli
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0);
        json = runCli({"dump", path("menu.cbr")}).out.toUtf8();
        writeBytes("menu.json", json);
    }
    QByteArray json;
};

TEST_F(MenuInput, EachFileIsToldByItsContentAndEachFailureByItsKind)
{
    QByteArray damagedFirstByte = defaultMenuBytes();
    damagedFirstByte[0] = '{';
    QByteArray damagedProduct = defaultMenuBytes();
    damagedProduct[400] ^= 1;
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString line; // what verify says after the file's name
    } cases[] = {
        {"bom.json", "\xEF\xBB\xBF" + json, u"ok (13 pictures, 3 groups)"_s},
        {"indented.json", QByteArray(200, ' ') + QByteArray(100, '\n') + json, u"ok (13 pictures, 3 groups)"_s},
        {"list.json", "[]", u"the JSON: must be an object"_s},
        {"null.json", "null\n", u"the JSON: must be an object"_s},
        {"empty.json", "",
         u"the JSON: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', "
         "or a literal"_s},
        {"deep.json", QByteArray(100000, '['), u"the JSON: lists and objects nested more than 64 deep"_s},
        {"cut.json", json.left(json.size() / 2), u"the JSON: line "_s},
        {"brace.cbr", damagedFirstByte, u"File read failed. Header CRC error!"_s},
        {"product.cbr", damagedProduct, u"File read failed. Product# 1 CRC error!"_s},
        {"short.cbr", defaultMenuBytes().left(100),
         u"File read failed. The file is shorter than its 336-byte header."_s},
        {"large.json", QByteArray(16 * 1024 * 1024 + 1, ' '),
         u"the file is 16777217 bytes, too large for the JSON form of a menu (at most 16777216 bytes) and no menu "
         "file"_s},
    };
    for (const auto& c : cases) {
        writeBytes(c.name, c.bytes);
        const CliRun run = runCli({"verify", path(c.name)});
        EXPECT_TRUE(run.out.startsWith(path(c.name) + u": "_s + c.line)) << c.name << ": " << run.out.toStdString();
        EXPECT_EQ(run.status, c.line.startsWith(u"ok"_s) ? 0 : 1) << c.name;
    }
}

TEST_F(MenuInput, EveryCommandTakesTheJsonForm)
{
    const QStringList runs[] = {
        {"verify", "--strict", path("menu.json")},
        {"dump", path("menu.json")},
        {"diff", path("menu.json"), path("menu.cbr")},
        {"build", path("menu.json"), "-o", path("built.cbr")},
        {"names", "export", path("menu.json"), "-o", path("names.csv")},
        {"names", "import", path("names.csv"), path("menu.json"), "-o", path("imported.cbr")},
        {"chart", path("menu.json"), "-o", path("chart.pdf")},
    };
    for (const QStringList& arguments : runs) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 0) << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_EQ(readBytes("built.cbr"), defaultMenuBytes());
    EXPECT_EQ(readBytes("imported.cbr"), defaultMenuBytes());
}

// The editor's records belong to the editor: a command that reads, builds or writes a menu uses its own.
TEST_F(MenuInput, NoCommandTouchesTheWorkingRecords)
{
    writeBytes("edited.json", QString::fromUtf8(json).replace(u"\"cookTemp\": 335"_s, u"\"cookTemp\": 350"_s).toUtf8());
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    std::memset(&library, 0x5A, sizeof library);
    std::memset(&groups, 0xA5, sizeof groups);
    const auto libraryBefore = std::make_unique<ProductLibrary>(library);
    const auto groupsBefore = std::make_unique<ProductGroups_Tag>(groups);
    const QStringList runs[] = {
        {"new", path("new.cbr")},
        {"build", path("edited.json"), "-o", path("built.cbr"), "--base", path("menu.cbr")},
        {"names", "export", path("built.cbr"), "-o", path("names.csv")},
        {"names", "import", path("names.csv"), path("built.cbr"), "-o", path("imported.cbr")},
        {"chart", path("built.cbr"), "-o", path("chart.pdf")},
    };
    for (const QStringList& arguments : runs) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 0) << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(std::memcmp(&library, libraryBefore.get(), sizeof library), 0) << arguments.join(u' ').toStdString();
        EXPECT_EQ(std::memcmp(&groups, groupsBefore.get(), sizeof groups), 0) << arguments.join(u' ').toStdString();
    }
    EXPECT_EQ(readBytes("new.cbr"), readBytes("menu.cbr"));
    EXPECT_EQ(runCli({"diff", path("menu.cbr"), path("imported.cbr")}).out,
              u"product 1 \"French Fries\": Cook Temp 335°F → 350°F\n"_s);
}

// A stored count past the record's eight slots reads as "Group list is corrupted": not a rule to skip but the
// format's own limit, refused in one line with the rules and without, and the old file kept.
TEST_F(MenuInput, BuildNeverWritesAFileItsReaderRefuses)
{
    writeBytes("nine.json", QString::fromUtf8(json).replace(u"\"groupCount\": 4"_s, u"\"groupCount\": 9"_s).toUtf8());
    writeBytes("out.cbr", "old");
    for (const QStringList& options : {QStringList{}, QStringList{"--no-rules"}}) {
        const CliRun run = runCli(QStringList{"build", path("nine.json"), "-o", path("out.cbr")} + options);
        EXPECT_EQ(run.status, 1);
        // The names are reported as ever, but not one of them as belonging to no group.
        const QString refusal = path("nine.json") + u": groups groupCount: 9 counts 8 user groups; a library holds at "
                                                    "most 7\n"_s;
        EXPECT_EQ(run.err.count(refusal), 1) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u"groupCount"_s), 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(u"There is no group"_s)) << run.err.toStdString();
        EXPECT_EQ(readBytes("out.cbr"), "old");
    }
}

} // namespace
