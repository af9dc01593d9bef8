/*
 * Checks the command line from its arguments to the exit status, the two output streams and the
 * files written. runCli calls zk4cli_run inside the test's process, while runProgram starts the
 * real executable where a test needs real streams, an inherited environment or a time limit. Files
 * live in the fixture's temporary folder, and the derived fixtures first write menu.cbr with the
 * new command, so their tests rest on the one that compares that command's output with
 * defaultMenuBytes. Damaged inputs are made from those same bytes by changing chosen offsets.
 */
#include "Cli.h"

#include "CliProgram.h"
#include "CliRun.h"
#include "CliSupport.h"
#include "Crc16.h"
#include "LibraryFixture.h"
#include "MenuChartDocument.h"
#include "MenuChartPainter.h"
#include "Poppler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#endif
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

TEST_F(Cli, NewWritesTheFileTheEditorSavesForTheBuiltInLibrary)
{
    const CliRun run = runCli({"new", path("menu.cbr")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(path("menu.cbr"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checked before the content, so a file of the wrong length shows up as two plain numbers.
    EXPECT_EQ(bytes.size(), 156072);
    EXPECT_EQ(bytes, defaultMenuBytes());
}

TEST_F(Cli, VerifyPrintsOneLinePerFileAndFailsWhenOneIsDamaged)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    QByteArray damaged = defaultMenuBytes();
    // Product records start at byte 352 and take 640 bytes each. This is byte 10 of the record
    // with index 4, 352 + 2560 + 10 = 2922, and messages count from 1, hence Product# 5 below. The
    // flipped bit no longer matches the stored CRC.
    damaged[352 + 640 * 4 + 10] ^= 1;
    writeBytes("damaged.cbr", damaged);
    writeBytes("short.cbr", damaged.left(100));
    // A stored group count of 9, the groups record's CRC made to match: more groups than the record has slots.
    QByteArray nineGroups = defaultMenuBytes();
    // The groups record starts with its own CRC in two bytes, followed by the bytes the CRC
    // covers, the count being the first of them. 153780 + 2 + 2290 = 156072, which is the end of
    // the file. The count has to be set before the CRC is computed over it.
    constexpr qsizetype groups = 153780;
    nineGroups[groups + 2] = 9;
    writeAt<uint16_t>(nineGroups, groups, Utility_getCRC16(nineGroups.constData() + groups + 2, 2290));
    writeBytes("nine.cbr", nineGroups);

    CliRun run = runCli({"verify", path("good.cbr")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, path("good.cbr") + ": ok (13 pictures, 3 groups)\n");

    // A bad file does not end the run: each of the five gets its line, on standard output, and a
    // single failure is enough for status 1.
    run = runCli(
        {"verify", path("good.cbr"), path("damaged.cbr"), path("short.cbr"), path("absent.cbr"), path("nine.cbr")});
    EXPECT_EQ(run.status, 1);
    // The output ends with a newline, which would otherwise add an empty sixth part.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], path("damaged.cbr") + ": File read failed. Product# 5 CRC error!");
    EXPECT_EQ(lines[2], path("short.cbr") + ": File read failed. The file is shorter than its 336-byte header.");
    EXPECT_EQ(lines[3], path("absent.cbr") + ": No such file or directory");
    EXPECT_EQ(lines[4], path("nine.cbr") + ": File read failed. Group list is corrupted");
}

TEST_F(Cli, DumpThenBuildGivesBackTheFileByteForByte)
{
    ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0);
    // The second pass also writes the pictures to a folder that does not exist beforehand. In both
    // passes build is given only the JSON, so the dump has to hold, or lead to, all that the file
    // contains.
    for (const QStringList& dump : {QStringList{"dump", path("menu.cbr")},
                                    QStringList{"dump", path("menu.cbr"), "--pictures", path("pictures")}}) {
        const CliRun run = runCli(dump);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(root["products"].toArray().at(0).toObject()["cookTemp"].toInt(), 335);
        writeBytes("menu.json", run.out.toUtf8());

        const CliRun built = runCli({"build", path("menu.json"), "-o", path("built.cbr")});
        EXPECT_EQ(built.status, 0) << built.err.toStdString();
        // The built-in library's own six names that break the name boxes' rules are notes, as verify --strict
        // tells them.
        const QStringList told = built.err.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(told.size(), 6) << built.err.toStdString();
        for (const QString& line : told)
            EXPECT_TRUE(line.startsWith(path("menu.json") + ": note: ") &&
                        line.endsWith("(as in the built-in library)"))
                << line.toStdString();
        QFile file(path("built.cbr"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), defaultMenuBytes());
    }
    // The 13 pictures are numbered from 0, so 12.png is the last one.
    EXPECT_TRUE(QFileInfo(path("pictures/12.png")).isFile());
}

// Gives each test the same library twice, as menu.cbr on disk and as its dump in json, so that an
// edited library is one text replacement away. A fatal failure in SetUp skips the test body, so
// the tests can rely on menu.cbr being there.
class CliText : public Cli
{
protected:
    // The built-in library as a file and as its JSON, with one text replaced in the JSON.
    void SetUp() override
    {
        ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0);
        json = runCli({"dump", path("menu.cbr")}).out;
    }
    // Replaces every occurrence of from, so a test that means one product must choose a text found
    // only once. The assertion stops an edit that would change nothing and leave the test looking
    // at the unedited library. The replacement works on a copy, because QString::replace changes
    // the string it is called on and json must stay as dumped.
    void writeJson(const QString& name, const QString& from, const QString& to)
    {
        ASSERT_TRUE(json.contains(from)) << from.toStdString();
        writeBytes(name, QString(json).replace(from, to).toUtf8());
    }
    QString json;
};

TEST_F(CliText, BuildRefusesATemperatureOutOfRangeWithTheEditorsWarningAndWritesNothing)
{
    writeJson("hot.json", "\"cookTemp\": 335", "\"cookTemp\": 600");
    const CliRun run = runCli({"build", path("hot.json"), "-o", path("hot.cbr")});
    EXPECT_EQ(run.status, 1);
    // Only the end is compared, which leaves room for notes on other names before the refusal. The
    // message counts products from 1, so product 1 is the entry at index 0 of the JSON array.
    EXPECT_TRUE(run.err.endsWith(
        path("hot.json") + ": product 1 cookTemp: Value is out of valid range! Valid range is from 32°F to 375°F\n"))
        << run.err.toStdString();
    // A refusal must leave no file at all, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(path("hot.cbr")));

    // A technician's repair takes it as it is.
    EXPECT_EQ(runCli({"build", path("hot.json"), "-o", path("hot.cbr"), "--no-rules"}).status, 0);
    EXPECT_TRUE(QFileInfo(path("hot.cbr")).isFile());
}

TEST_F(CliText, WithABaseARenamedProductIsHeldToTheNameBox)
{
    writeJson("renamed.json", "\"English\": \"Corn Dog\"", "\"English\": \"Corn Dogé\"");
    // With --base a name that differs from the base's counts as an edit, and an edit that breaks
    // the name box's rules refuses the whole build.
    const CliRun refused =
        runCli({"build", path("renamed.json"), "-o", path("renamed.cbr"), "--base", path("menu.cbr")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(path("renamed.json") + ": product 5 names English: \"Corn Dogé\": é cannot be "
                                                            "shown by the controller\n"))
        << refused.err.toStdString();
    // Has to be checked here, because the build below succeeds and writes this same path.
    EXPECT_FALSE(QFileInfo::exists(path("renamed.cbr")));

    // Without a base the name is reported as verify --strict reports it, and built.
    const CliRun warned = runCli({"build", path("renamed.json"), "-o", path("renamed.cbr")});
    EXPECT_EQ(warned.status, 0);
    // The place is worded differently from the refusal above: "name (English)" here, "names
    // English" there.
    EXPECT_TRUE(warned.err.contains(path("renamed.json") + ": product 5 name (English): \"Corn Dogé\": é cannot be "
                                                           "shown by the controller\n"));
    // The six notes on the built-in names stay as they were; the line about product 5 is not a
    // note, since its name is not the built-in one.
    EXPECT_EQ(warned.err.count(": note: "), 6) << warned.err.toStdString();
}

TEST_F(CliText, DiffNamesTheChangeAndExitsAsDiffDoes)
{
    writeJson("edited.json", "\"cookTemp\": 335", "\"cookTemp\": 350");
    // A .cbr and a .json can be compared directly, in either order. Status 1 means that the two
    // differ, so trouble with a file needs a status of its own, 2.
    CliRun run = runCli({"diff", path("menu.cbr"), path("edited.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "product 1 \"French Fries\": Cook Temp 335°F → 350°F\n");

    writeBytes("same.json", json.toUtf8());
    run = runCli({"diff", path("same.json"), path("menu.cbr")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());

    run = runCli({"diff", path("menu.cbr"), path("absent.cbr")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, path("absent.cbr") + ": No such file or directory\n");
}

// Whatever a command cannot read or write, its line names the file once: "name: cause".
TEST_F(CliText, AFileThatCannotBeReadOrWrittenIsNamedOnce)
{
    writeBytes("menu.json", json.toUtf8());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString folder = path("folder");
    // Here the folder itself is absent, so commands that would create the file fail just as those
    // that read it do.
    const QString missing = path("no folder/menu.cbr");
    struct Case
    {
        QStringList arguments;
        QString named;
        QString cause;
    };
    // The cases put the bad name in each role a file can have: input, output, base, and the table
    // for names import. The wording must be the same whether the path was to be read or written.
    const Case cases[] = {
        {{"diff", folder, path("menu.cbr")}, folder, "not a regular file"},
        {{"diff", path("menu.cbr"), missing}, missing, "No such file or directory"},
        {{"build", folder, "-o", path("out.cbr")}, folder, "not a regular file"},
        {{"build", path("menu.json"), "-o", folder}, folder, "not a regular file"},
        {{"build", path("menu.json"), "-o", missing}, missing, "No such file or directory"},
        {{"build", path("menu.json"), "--base", folder, "-o", path("out.cbr")}, folder, "not a regular file"},
        {{"verify", folder}, folder, "not a regular file"},
        {{"dump", missing}, missing, "No such file or directory"},
        {{"new", folder}, folder, "not a regular file"},
        {{"new", missing}, missing, "No such file or directory"},
        {{"names", "export", path("menu.cbr"), "-o", missing}, missing, "No such file or directory"},
        {{"names", "import", folder, path("menu.cbr"), "-o", path("out.cbr")}, folder, "not a regular file"},
        {{"names", "import", missing, path("menu.cbr"), "-o", path("out.cbr")}, missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        // verify reports a bad file on standard output and the other commands on standard error,
        // so the streams are joined before the check.
        const QString all = run.out + run.err;
        EXPECT_NE(run.status, 0) << c.arguments.join(' ').toStdString();
        // The end is compared because build may print its notes on menu.json first.
        EXPECT_TRUE(all.endsWith(c.named + ": " + c.cause + "\n")) << all.toStdString();
        // Guards against a cause that carries the path again, as in "folder: folder: not a regular
        // file".
        EXPECT_EQ(all.count(c.named), 1) << all.toStdString();
    }
}

TEST_F(CliText, VerifyStrictFindsAPictureIndexPastTheList)
{
    writeJson("far.json", "\"imageIndex\": 5", "\"imageIndex\": 20");
    // --no-rules lets build write an index that points past the 13 pictures.
    ASSERT_EQ(runCli({"build", path("far.json"), "-o", path("far.cbr"), "--no-rules"}).status, 0);
    // Plain verify passes the file, because its records are sound; comparing the indexes with the
    // number of pictures is left to --strict.
    EXPECT_EQ(runCli({"verify", path("far.cbr")}).status, 0);

    const CliRun run = runCli({"verify", "--strict", path("far.cbr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(path("far.cbr") + ": product 5: imageIndex 20 but 13 pictures\n"))
        << run.out.toStdString();

    // With --json each file gives one object on a line of its own, so the lines are parsed one by
    // one. A file that cannot be read carries an error text instead of findings. This json hides
    // the fixture's member of the same name.
    const CliRun json = runCli({"verify", "--strict", "--json", path("far.cbr"), path("absent.cbr")});
    const QStringList lines = json.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(first["file"].toString(), path("far.cbr"));
    EXPECT_FALSE(first["ok"].toBool());
    EXPECT_TRUE(first["findings"].toArray().contains(
        QJsonObject{{"where", "product 5"}, {"message", "imageIndex 20 but 13 pictures"}}));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object()["error"].toString(), "No such file or directory");
}

TEST_F(CliText, VerifyStrictNotesTheBuiltInLibrarysOwnNamesAndFailsOnAnyOther)
{
    // What `new` writes passes, its six names that break the name boxes' rules told as notes.
    const CliRun built = runCli({"verify", "--strict", path("menu.cbr")});
    EXPECT_EQ(built.status, 0) << built.out.toStdString();
    const QStringList lines = built.out.split('\n', Qt::SkipEmptyParts);
    // Six notes, then the line that sums up the file.
    ASSERT_EQ(lines.size(), 7) << built.out.toStdString();
    for (qsizetype i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].startsWith(path("menu.cbr") + ": note: ") &&
                    lines[i].endsWith("(as in the built-in library)"))
            << lines[i].toStdString();
    // The name holds a line break, printed as an escape so that the note stays on one line. Its
    // first line, "Tortino di", has 10 characters, one more than the 9 allowed.
    EXPECT_TRUE(lines[3].contains(": note: product 9 name (Italian): \"Tortino di\\nUova\": at most 9 characters"))
        << lines[3].toStdString();
    EXPECT_EQ(lines[6], path("menu.cbr") + ": ok (13 pictures, 3 groups)");

    // The same fault in a name of the user's own is a finding.
    writeJson("eggs.json", "\"Tortino di\\nUova\"", "\"Tortino di\\nUovo\"");
    ASSERT_EQ(runCli({"build", path("eggs.json"), "-o", path("eggs.cbr"), "--no-rules"}).status, 0);
    // One changed letter, Uova to Uovo, is enough: the name no longer equals the built-in one, so
    // the same excess length now fails the file.
    const CliRun changed = runCli({"verify", "--strict", path("eggs.cbr")});
    EXPECT_EQ(changed.status, 1);
    EXPECT_TRUE(changed.out.contains(path("eggs.cbr") + ": product 9 name (Italian): \"Tortino di\\nUovo\": at most 9"))
        << changed.out.toStdString();
    // One of the six names has become a finding, which leaves five notes.
    EXPECT_EQ(changed.out.count(": note: "), 5);

    const QJsonObject json =
        QJsonDocument::fromJson(runCli({"verify", "--strict", "--json", path("menu.cbr")}).out.toUtf8()).object();
    // Notes have a list of their own, so they neither count as findings nor turn ok to false.
    EXPECT_TRUE(json["ok"].toBool());
    EXPECT_TRUE(json["findings"].toArray().isEmpty());
    EXPECT_EQ(json["notes"].toArray().size(), 6);
}

TEST_F(Cli, VerifyOnManyThreadsKeepsTheArgumentsOrder)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    QByteArray damaged = defaultMenuBytes();
    // The second product record starts at 352 + 640 = 992, so byte 1000 lies within it, hence
    // Product# 2 in the expected lines.
    damaged[1000] ^= 1;
    writeBytes("damaged.cbr", damaged);
    QStringList files;
    QString expected;
    for (int i = 0; i < 60; ++i) {
        // Damages entries 3, 10, 17 and so on up to 59, nine of the 60, so failures are mixed in
        // among the good files and a swapped line would show.
        const QString name = path(i % 7 == 3 ? "damaged.cbr" : "good.cbr");
        files.append(name);
        expected +=
            name + (i % 7 == 3 ? ": File read failed. Product# 2 CRC error!\n" : ": ok (13 pictures, 3 groups)\n");
    }
    // With eight jobs the files may finish in any order, but the lines must come out as the
    // arguments were given. One job must give exactly the same text.
    EXPECT_EQ(runCli(QStringList{"verify", "-j", "8"} + files).out, expected);
    EXPECT_EQ(runCli(QStringList{"verify", "-j", "1"} + files).out, expected);
}

TEST_F(Cli, DumpOfADamagedFileFails)
{
    QByteArray damaged = defaultMenuBytes();
    // Byte 5 lies in the 336-byte header, which is checked by a CRC separate from those of the
    // products.
    damaged[5] ^= 1;
    writeBytes("damaged.cbr", damaged);
    const CliRun run = runCli({"dump", path("damaged.cbr")});
    EXPECT_EQ(run.status, 1);
    // A script that reads the JSON from standard output gets nothing at all, not part of a
    // library.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, path("damaged.cbr") + ": File read failed. Header CRC error!\n");
}

TEST_F(Cli, UsageErrorsSayWhatIsWrongInOneLineBeforeTheUsage)
{
    struct Case
    {
        QStringList arguments;
        QString firstLine;
        QString usage;
    };
    // Until a command is recognised the error stands alone and the program's own usage follows;
    // after that both carry the command's name. A word that starts with a dash is read as an
    // option even where a file is expected, as with -x.cbr. The last case shows that the ending
    // .PDF counts as .pdf when it conflicts with --png.
    const Case cases[] = {
        {{}, "missing COMMAND", "Usage: zk4tabulo-cli [OPTIONS] COMMAND"},
        {{"frobnicate"}, "unknown command: frobnicate", "Usage: zk4tabulo-cli [OPTIONS] COMMAND"},
        {{"--frobnicate"}, "unknown option: --frobnicate", "Usage: zk4tabulo-cli [OPTIONS] COMMAND"},
        {{"new"}, "new: missing FILE", "Usage: zk4tabulo-cli new [OPTIONS] FILE"},
        {{"verify"}, "verify: missing FILE", "Usage: zk4tabulo-cli verify [OPTIONS] FILE..."},
        {{"dump", "a", "b"},
         "dump: the following argument was not expected: b",
         "Usage: zk4tabulo-cli dump [OPTIONS] FILE"},
        {{"dump", "--all", "a"},
         "dump: the following argument was not expected: --all",
         "Usage: zk4tabulo-cli dump [OPTIONS] FILE"},
        {{"build", "a.json"}, "build: missing --output", "Usage: zk4tabulo-cli build [OPTIONS] FILE"},
        {{"diff", "a"}, "diff: missing B", "Usage: zk4tabulo-cli diff [OPTIONS] A B"},
        {{"verify", "-j", "0", "a"},
         "verify: --jobs: 0 is not a whole number from 1 to 1024",
         "Usage: zk4tabulo-cli verify [OPTIONS] FILE..."},
        {{"verify", "-j", "x", "a"},
         "verify: --jobs: x is not a whole number from 1 to 1024",
         "Usage: zk4tabulo-cli verify [OPTIONS] FILE..."},
        {{"verify", "-x.cbr"}, "verify: unknown option: -x.cbr", "Usage: zk4tabulo-cli verify [OPTIONS] FILE..."},
        {{"chart", "a.cbr", "-o", "chart.PDF", "--png"},
         "chart: --png: the output's name ends in .pdf; a PNG is written only to a .png or another name",
         "Usage: zk4tabulo-cli chart [OPTIONS] FILE"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        const QStringList lines = run.err.split('\n');
        // The error line, at least one line of usage, and the empty part after the final newline.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], c.firstLine);
        // The newline makes the match exact at its end: a usage ending in "FILE" is not satisfied
        // by one ending in "FILE...".
        EXPECT_TRUE(run.err.contains(c.usage + '\n')) << run.err.toStdString();
    }
}

// Each command's help says what its own exit statuses mean, once.
TEST_F(Cli, EachCommandsHelpEndsWithItsOwnExitStatuses)
{
    const struct
    {
        QStringList command;
        const char* statuses;
    } cases[] = {
        {{"new"}, "Exit status: 0 when FILE is written, 1 when it is not or the output fails, 2 for a usage error."},
        {{"verify"},
         "Exit status: 0 when every file is sound, 1 when one is not or the output fails, 2 for a usage error."},
        {{"dump"},
         "Exit status: 0 when the JSON is printed, 1 when FILE cannot be read or the output fails, 2 for a "
         "usage error."},
        {{"build"},
         "Exit status: 0 when the file is written, 1 when a rule refuses, the file cannot be read or is not "
         "written or the output fails, 2 for a usage error."},
        {{"diff"},
         "Exit status: 0 when the two are the same, 1 when they differ, 2 when one cannot be read, when the "
         "output fails, and for a usage error."},
        {{"chart"},
         "Exit status: 0 when the chart is written, 1 when FILE cannot be read or the chart is not written "
         "or the output fails, 2 for a usage error."},
        {{"names", "export"},
         "Exit status: 0 when the table is written, 1 when MENU cannot be read or the table is not "
         "written or the output fails, 2 for a usage error."},
        {{"names", "import"},
         "Exit status: 0 when OUT is written, 1 when a file cannot be read, a name is refused or "
         "OUT is not written or the output fails, 2 for a usage error."},
        {{}, "Exit status: as the help of each command says; 2 for a usage error."},
    };
    // The command is a list because "names export" is two words; the empty list asks for the
    // program's own help. The newline added to the expected text also requires the statement to
    // end its line.
    for (const auto& c : cases) {
        const CliRun help = runCli(c.command + QStringList{"-h"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.count("Exit status"), 1) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(c.statuses) + '\n')) << help.out.toStdString();
    }
}

TEST_F(Cli, HelpAndVersionGoToStandardOutput)
{
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.isEmpty());
    // The line break and indent before the name, and the space after it, match the entry in the
    // list of commands and not the same word inside a sentence.
    for (const char* command : {"new", "verify", "dump", "build", "diff", "chart"})
        EXPECT_TRUE(help.out.contains(QStringLiteral("\n  %1 ").arg(command))) << command;
    EXPECT_EQ(runCli({"-h"}).out, help.out);

    // Each command has its own help, which names its argument.
    for (const char* command : {"new", "verify", "dump", "build", "chart"}) {
        const CliRun own = runCli({command, "-h"});
        EXPECT_EQ(own.status, 0);
        // diff is not in this list because its usage names A and B instead of FILE. The match has
        // no newline at its end, so verify's "FILE..." passes as well.
        EXPECT_TRUE(own.out.contains(QStringLiteral("Usage: zk4tabulo-cli %1 [OPTIONS] FILE").arg(command)))
            << own.out.toStdString();
        EXPECT_NE(own.out, help.out);
    }
    EXPECT_EQ(runCli({"--version"}).out, "zk4tabulo-cli 04.00.012\n");
}

TEST(CliPrintedName, OneFileIsAlwaysOneLine)
{
    const std::pair<QString, QString> cases[] = {
        {"/menus/lunch.cbr", "/menus/lunch.cbr"},
        {"/menus/déjeuner 2.cbr", "/menus/déjeuner 2.cbr"},
        {"a\"b\\c.cbr", "a\"b\\c.cbr"},
        {"a\nb.cbr", "\"a\\nb.cbr\""},
        {"tab\there\r", "\"tab\\there\\r\""},
        {QString("esc") + QChar(0x1B) + QChar(0x7F), "\"esc\\x1b\\x7f\""},
        {QString("next") + QChar(0x85) + QChar(0x2028), "\"next\\u0085\\u2028\""},
        {"with\nquote\" and \\", "\"with\\nquote\\\" and \\\\\""},
        {"\"quoted\"", "\"\\\"quoted\\\"\""},
    };
    for (const auto& [name, printed] : cases)
        EXPECT_EQ(zk4cli_printedName(name), printed) << name.toStdString();
}

TEST_F(Cli, VerifyPrintsAFileNameWithANewlineQuoted)
{
    ASSERT_EQ(runCli({"new", path("line\nbreak.cbr")}).status, 0);
    const CliRun run = runCli({"verify", path("line\nbreak.cbr")});
    EXPECT_EQ(run.status, 0);
    // Only the name is inside the quotes; the result after it reads as for any other file.
    EXPECT_EQ(run.out, '"' + dir.path() + "/line\\nbreak.cbr\": ok (13 pictures, 3 groups)\n");
}

// Records each write that reaches it, so a test can see when the stream handed its text on.
class WriteLog : public QIODevice
{
public:
    // One entry for each call of writeData, so the boundaries between writes are kept and not only
    // the joined text.
    QStringList writes;
    // Opened at once, because a QTextStream can write only to a device that is open.
    WriteLog() { open(QIODevice::WriteOnly); }

protected:
    // QIODevice declares this pure virtual, so it must be defined; -1 reports failure, as the
    // device is only written to.
    qint64 readData(char*, qint64) override { return -1; }
    // Reports the full size as written, so the caller has nothing left over to retry.
    qint64 writeData(const char* data, qint64 size) override
    {
        writes.append(QString::fromUtf8(data, size));
        return size;
    }
};

TEST_F(Cli, VerifyHandsOnEachLineBeforeReadingTheNextFile)
{
    ASSERT_EQ(runCli({"new", path("a.cbr")}).status, 0);
    WriteLog log;
    QTextStream out(&log);
    QString err;
    QTextStream errStream(&err);
    // runCli would show only the final text, so zk4cli_run is called directly with the logging
    // device. A QTextStream holds text back until it is flushed or its buffer fills, so three
    // short lines arrive as three writes only if verify flushes after each. The status is 1
    // because of the absent file.
    EXPECT_EQ(zk4cli_run({"zk4tabulo-cli", "verify", path("a.cbr"), path("absent.cbr"), path("a.cbr")},
                         linkedPictures(), out, errStream),
              1);
    EXPECT_EQ(log.writes, QStringList({path("a.cbr") + ": ok (13 pictures, 3 groups)\n",
                                       path("absent.cbr") + ": No such file or directory\n",
                                       path("a.cbr") + ": ok (13 pictures, 3 groups)\n"}));
}

#ifndef _WIN32
TEST_F(Cli, OutputThatCannotBeWrittenFailsTheRun)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    // Differs from good.cbr in one temperature so that diff has a line to print; for two equal
    // libraries it prints nothing, and no write would fail.
    writeBytes("other.json",
               runCli({"dump", path("good.cbr")}).out.replace("\"cookTemp\": 335", "\"cookTemp\": 350").toUtf8());
    const struct
    {
        QStringList arguments;
        int status;
    } cases[] = {
        {{"dump", path("good.cbr")}, 1},
        {{"verify", path("good.cbr")}, 1},
        {{"--help"}, 1},
        // For diff 1 says "they differ": a failed output is trouble, as a file that cannot be read is.
        {{"diff", path("good.cbr"), path("other.json")}, 2},
    };
    for (const auto& c : cases) {
        // /dev/full can be opened, but writes to it fail with "No space left on device". The
        // failure has to happen on the process's own standard output, so the real program is run.
        const CliRun run = runProgram(c.arguments, "/dev/full", path("err.txt"));
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "zk4tabulo-cli: cannot write the output: No space left on device\n")
            << c.arguments.join(' ').toStdString();
    }
    // The same dump succeeds when its output goes to an ordinary file, which shows that the
    // failures above come from the output and not from the arguments.
    const CliRun written = runProgram({"dump", path("good.cbr")}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(written.status, 0);
    EXPECT_TRUE(written.err.isEmpty());
    EXPECT_GT(QFileInfo(path("out.txt")).size(), 10000);
}
#endif

TEST_F(Cli, OnlyTheChartStartsTheFonts)
{
    // fontconfig names its debug level on standard output as it starts, so a command that starts the GUI
    // application (whose teardown sets up the fonts) shows it.
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    // Set in the test's own process, because the child inherits its environment. The checks up to
    // the matching unset are EXPECTs, which do not leave the test early, so later tests do not
    // inherit the variable.
    qputenv("FC_DEBUG", "1");
    for (const QStringList& arguments :
         {QStringList{"--version"}, QStringList{"verify", path("good.cbr")}, QStringList{"dump", path("good.cbr")},
          QStringList{"new", path("new.cbr")}, QStringList{"--help"}}) {
        const CliRun run = runProgram(arguments, path("out.txt"), path("err.txt"));
        EXPECT_EQ(run.status, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << arguments.join(' ').toStdString();
        EXPECT_FALSE(readBytes("out.txt").contains("FC_DEBUG")) << arguments.join(' ').toStdString();
    }
    // The counterpart that gives the checks above their meaning: it shows that the variable really
    // does produce output once the fonts are started.
    const CliRun chart =
        runProgram({"chart", path("good.cbr"), "-o", path("chart.pdf")}, path("out.txt"), path("err.txt"));
    qunsetenv("FC_DEBUG");
    EXPECT_EQ(chart.status, 0);
    EXPECT_TRUE(readBytes("out.txt").startsWith("FC_DEBUG=1"));
}

#ifndef _WIN32
TEST_F(Cli, WhatIsNotARegularFileIsRefusedWithoutBlocking)
{
    const QString fifo = path("fifo.cbr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);

    // Opening a FIFO to read waits for a writer, and reading /dev/zero does not come to an end, so
    // the kind of file has to be found out first. The real program is used because runProgram ends
    // it after ten seconds, where a hang inside runCli would block the whole test run. The good
    // file comes last, to show that verify goes on after both refusals.
    CliRun run = runProgram({"verify", fifo, "/dev/zero", path("good.cbr")}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QFile out(path("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), fifo + ": not a regular file\n/dev/zero: not a regular file\n" +
                                                    path("good.cbr") + ": ok (13 pictures, 3 groups)\n");

    // new is included because opening a FIFO to write can block too, until something reads from
    // it.
    for (const QStringList& arguments : {QStringList{"dump", fifo}, QStringList{"new", fifo}}) {
        run = runProgram(arguments, path("out.txt"), path("err.txt"));
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, fifo + ": not a regular file\n");
    }
    run = runProgram({"dump", "/dev/zero"}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(run.err, "/dev/zero: not a regular file\n");

    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "new must leave the FIFO as it was";
}
#endif

// Each test starts with the built-in library saved as menu.cbr and charts it with options of its
// own.
class CliChart : public Cli
{
protected:
    void SetUp() override { ASSERT_EQ(runCli({"new", path("menu.cbr")}).status, 0); }

    // Passes the file first and the options after it. The options must include -o, since chart has
    // no default output name and fails as a usage error without one.
    CliRun chart(const QStringList& options) { return runCli(QStringList{"chart", path("menu.cbr")} + options); }
};

TEST_F(CliChart, WritesTheLibraryAsAOnePagePdfInTheLanguageChosen)
{
    // The language is accepted in lower case here and capitalised, as Russian, in the next test.
    const CliRun run = chart({"-o", path("chart.pdf"), "--language", "korean"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty());
    const QString pdf = path("chart.pdf");
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(pdfInfo(pdf, "Page size").endsWith("(A4)"));
    const QString text = pdfText(pdf);
    // One sample from each part of the page: the title, which is the file's name, then product
    // names, a temperature, times in both forms and a group. Finding them also shows that the PDF
    // holds real text and not only a picture of it.
    for (const char* expected : {"menu.cbr", "감자튀김", "치킨버거", "335°F", "03:10", "01:30:00", "점심식사"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains("French")) << "English is not the language chosen";
}

TEST_F(CliChart, OptionsChooseThePaperTheGroupAndTheSlots)
{
    struct Case
    {
        QStringList options;
        QStringList present;
        QStringList absent;
        QString pageSize;
    };
    // The first case fixes the defaults: A4, English and the enabled products only. Names are
    // searched word by word, so a line break inside one does not matter. Choosing a group must put
    // its name on the page and also keep the products outside it off.
    const Case cases[] = {
        {{}, {"French", "Fries", "Waffle"}, {"Product Disabled", "(no name)"}, "(A4)"},
        {{"--paper", "letter"}, {"French"}, {}, "(letter)"},
        {{"--group", "1"}, {"BREAKFAST", "Egg Patty", "Croissant", "Fried Egg"}, {"Fries", "Donuts"}, "(A4)"},
        {{"--all"}, {"Product Disabled", "(no name)", "40"}, {}, "(A4)"},
        {{"--group", "3", "--language", "Russian"}, {"СМЕНАМЕНЮ", "Фалафель"}, {"French"}, "(A4)"},
    };
    for (const Case& c : cases) {
        const QString name = c.options.join(' ');
        // Each pass writes over the same chart.pdf. The fatal check on the status then keeps a
        // failed pass from being judged by the chart of the pass before.
        const CliRun run = chart(QStringList{"-o", path("chart.pdf")} + c.options);
        ASSERT_EQ(run.status, 0) << name.toStdString() << ": " << run.err.toStdString();
        const QString text = pdfText(path("chart.pdf"));
        for (const QString& expected : c.present)
            EXPECT_TRUE(text.contains(expected)) << name.toStdString() << ": " << expected.toStdString();
        for (const QString& unexpected : c.absent)
            EXPECT_FALSE(text.contains(unexpected)) << name.toStdString() << ": " << unexpected.toStdString();
        EXPECT_TRUE(pdfInfo(path("chart.pdf"), "Page size").endsWith(c.pageSize)) << name.toStdString();
    }
}

// The page is written in the form its name says, or --png says; a PNG named .pdf is refused above.
TEST_F(CliChart, TheFormatComesFromTheNameOrFromPng)
{
    // The start is the format's own signature, so the content is checked and not only the name.
    // The ending counts in capitals too, and a name without an ending gives a PDF unless --png
    // asks otherwise.
    const struct
    {
        const char* output;
        QStringList options;
        QByteArray start;
    } cases[] = {
        {"chart.png", {}, "\x89PNG"}, {"chart.PNG", {}, "\x89PNG"},    {"chart.pdf", {}, "%PDF"},
        {"chart", {}, "%PDF"},        {"chart", {"--png"}, "\x89PNG"}, {"chart.png", {"--png"}, "\x89PNG"},
    };
    for (const auto& c : cases) {
        // Some names occur twice in the cases; removing the file means that a chart left by an
        // earlier pass cannot satisfy the check.
        QFile::remove(path(c.output));
        const CliRun run = chart(QStringList{"-o", path(c.output)} + c.options);
        ASSERT_EQ(run.status, 0) << c.output << ": " << run.err.toStdString();
        EXPECT_TRUE(readBytes(c.output).startsWith(c.start)) << c.output << " " << c.options.join(' ').toStdString();
    }
}

TEST_F(CliChart, RefusalsNameTheFileAndUsageErrorsTheOption)
{
    // 100 bytes are fewer than the 336 of the header, so the file is refused for its length
    // whatever the bytes are.
    writeBytes("damaged.cbr", QByteArray(100, '\0'));
    struct Case
    {
        QStringList arguments;
        int status;
        QString err;
    };
    // Group 4 is accepted as an option and refused with status 1 once the library turns out to
    // have 3 groups. Group 9 is refused as an option value, with status 2 and the usage.
    const Case cases[] = {
        {{"chart", path("menu.cbr"), "-o", path("chart.pdf"), "--group", "4"},
         1,
         path("menu.cbr") + ": There is no group 4: the library has 3 groups.\n"},
        {{"chart", path("damaged.cbr"), "-o", path("chart.pdf")},
         1,
         path("damaged.cbr") + ": File read failed. The file is shorter than its 336-byte header.\n"},
        {{"chart", path("menu.cbr"), "-o", path("no folder/chart.pdf")},
         1,
         path("no folder/chart.pdf") + ": No such file or directory\n"},
        {{"chart", path("menu.cbr")}, 2, "chart: missing --output\n"},
        {{"chart", path("menu.cbr"), "-o", path("chart.pdf"), "--group", "9"}, 2, ""},
        {{"chart", path("menu.cbr"), "-o", path("chart.pdf"), "--language", "Klingon"}, 2, ""},
        {{"chart", path("menu.cbr"), "-o", path("chart.pdf"), "--paper", "A5"}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        // A refusal must match in full, with no usage after it. For a usage error only the start
        // is compared, so where the expected text is empty the check rests on "Usage:" alone.
        if (c.status == 1)
            EXPECT_EQ(run.err, c.err);
        else
            EXPECT_TRUE(run.err.startsWith(c.err) && run.err.contains("Usage:")) << run.err.toStdString();
    }
    // Checked once after the loop: a chart left by any of the refused runs would still be there.
    EXPECT_FALSE(QFile::exists(path("chart.pdf")));
}

TEST_F(CliChart, ThePngOfTheRealProgramShowsEachPictureAtItsCard)
{
    // A picture of one flat colour for the first product, read back as the file stores it.
    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images = ZK4Images_defaultProductImages();
    // The first product, in slot 0, shows picture 1, so that is the one to paint.
    images[1].fill(QColor(200, 40, 40));
    // writeFile is given only a path and the pictures; the products come from the library in
    // memory, hence the load above. This replaces the menu.cbr that SetUp wrote.
    ASSERT_TRUE(ZK4MenuFile_writeFile(path("menu.cbr"), images).ok);
    ASSERT_TRUE(ZK4MenuFile_readFile(path("menu.cbr"), images).ok);
    // The pictures are 70 by 70, so this is the middle. The value read back is the reference, not
    // the QColor above, because storing may alter the colour slightly.
    const QRgb stored = images[1].pixel(35, 35);

    const CliRun run =
        runProgram({"chart", path("menu.cbr"), "--png", "-o", path("chart.png")}, path("out.txt"), path("err.txt"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QImage png;
    ASSERT_TRUE(png.load(path("chart.png"), "PNG"));
    // 210 mm / 25.4 × 150 = 1240.2 and 297 mm / 25.4 × 150 = 1753.9, each rounded to a whole
    // pixel.
    EXPECT_EQ(png.size(), QSize(1240, 1754)); // A4 at 150 dpi
    // Works out the same layout as the program, which shows the 13 enabled products on A4. The
    // count and the page size must match the program's, or the positions below would fall on other
    // parts of the page.
    const MenuChartLayout layout = ZK4Chart_layout(13, QSizeF(210, 297));
    // Converts millimetres on the page to pixels: 25.4 mm are one inch, so at 150 dpi a point 25.4
    // mm from the left is pixel 150. toPoint rounds to the nearest pixel.
    const auto pixelAt = [&](const QPointF& mm) { return png.pixel((mm * ZK4_CHART_PNG_DPI / 25.4).toPoint()); };
    EXPECT_EQ(pixelAt(layout.pictures[0].center()), stored);
    // The next card must differ, so the check above cannot pass merely because the whole page has
    // one colour.
    EXPECT_NE(pixelAt(layout.pictures[1].center()), stored);
}

} // namespace
