// The editor's command line: what it accepts, and a menu file named on it opened as Open opens one.

#include "DefaultImages.h"
#include "EditorCommandLine.h"
#include "MainWindowFixture.h"
#include "MenuFile.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// One command line and what must come of it. The arguments leave out the program name, which the
// test puts in front.
struct ParseCase
{
    const char* name;
    QStringList arguments;
    bool exits;
    int exitCode;
    QString fileName;
    // This is searched for as a substring, and an empty text is found in any output, so a case
    // that leaves it empty says nothing about what is printed.
    QString output; // a part of what is printed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineParse, Arguments)
{
    const ParseCase& c = GetParam();
    // The path stands where argv[0] does, ahead of the case's own arguments.
    const EditorCommandLine result = ZK4Editor_parseCommandLine(QStringList{u"/usr/bin/zk4tabulo"_s} + c.arguments);
    EXPECT_EQ(result.exits, c.exits);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.fileName, c.fileName);
    EXPECT_THAT(result.output.toStdString(), HasSubstr(c.output.toStdString()));
}

// Help and version exit with 0, a refused command line with 2. Behind "--" a name may begin with a
// dash: "-odd.cbr" is then a file, not an option. The lambda turns each case's name into part of
// the test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(ParseCase{"Nothing", {}, false, 0, {}, {}},
                      ParseCase{"OneFile", {u"menus/lunch.cbr"_s}, false, 0, u"menus/lunch.cbr"_s, {}},
                      ParseCase{"FileAfterDoubleDash", {u"--"_s, u"-odd.cbr"_s}, false, 0, u"-odd.cbr"_s, {}},
                      ParseCase{"Version", {u"--version"_s}, true, 0, {}, u"zk4tabulo 04.00.012\n"_s},
                      ParseCase{"Help", {u"--help"_s}, true, 0, {}, u"Usage: "_s},
                      ParseCase{"HelpShort", {u"-h"_s}, true, 0, {}, u"Usage: "_s},
                      ParseCase{"VersionShort", {u"-v"_s}, true, 0, {}, u"zk4tabulo 04.00.012\n"_s},
                      ParseCase{"NoHelpAllBehindOurBack", {u"--help-all"_s}, true, 2, {}, u"Unknown option"_s},
                      ParseCase{"TwoFiles", {u"a.cbr"_s, u"b.cbr"_s}, true, 2, {}, u"only one file"_s},
                      ParseCase{"UnknownOption", {u"--frobnicate"_s}, true, 2, {}, u"zk4tabulo: Unknown option"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, OnlyTheHelpAndTheVersionAnswerWithoutAWindow)
{
    // Qt's own "-platform offscreen" ahead of the help must not hide it, while "--help" behind
    // "--" is a file name and needs the window. An unknown option also gives false here, although
    // parsing it exits with 2.
    const struct
    {
        QStringList arguments;
        bool withoutWindow;
    } cases[] = {
        {{}, false},
        {{u"lunch.cbr"_s}, false},
        {{u"--version"_s}, true},
        {{u"-h"_s}, true},
        {{u"-platform"_s, u"offscreen"_s, u"--help"_s}, true},
        {{u"--"_s, u"--help"_s}, false},
        {{u"--frobnicate"_s}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZK4Editor_answersWithoutWindow(QStringList{u"zk4tabulo"_s} + c.arguments), c.withoutWindow)
            << c.arguments.join(u' ').toStdString();
}

// The tests write their menu files into the fixture's folder before start(), and the scripted
// dialogs record whatever opening them reports.
class CommandLineFileTest : public MainWindowFixture
{
protected:
    QString pathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // A menu file of the built-in library whose first product is cooked at `cookTemp`; the working records
    // are the built-in library again afterwards.
    QString writeMenu(const QString& name, uint16_t cookTemp)
    {
        // writeFile is handed only the path and the images, so the temperature has to be in the
        // shared working records before the call.
        product(0).cookTemp = cookTemp;
        EXPECT_TRUE(ZK4MenuFile_writeFile(pathOf(name), ZK4Images_defaultProductImages()).ok);
        // Left in the records, the changed temperature could be taken for one read from the file,
        // and a test would pass without the file being opened.
        ZK4Menus_loadDefaultLibrary();
        return pathOf(name);
    }

    void openFromCommandLine(const QString& fileName) { ZK4Editor_openCommandLineFile(*window, dialogs, fileName); }
};

TEST_F(CommandLineFileTest, OpensTheFileAndSaveWritesBackToIt)
{
    const QString lunch = writeMenu(u"lunch.cbr"_s, 350);
    start();
    openFromCommandLine(lunch);

    EXPECT_THAT(dialogs.messages, IsEmpty());
    // windowTitle() gives the title as it was set, with Qt's "[*]" placeholder for the modified
    // mark still in it.
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
    EXPECT_EQ(window->menuFileName(), lunch);
    EXPECT_EQ(shown("txtCookTemp"), u"350°F"_s);

    product(0).cookTemp = 360;
    control<QAction>("msiSave")->trigger();
    EXPECT_THAT(dialogs.fileFilters, IsEmpty()); // no save dialog
    // Puts the built-in records back over the 360 in memory, so the last check sees what the saved
    // file gives.
    ZK4Menus_loadDefaultLibrary();
    QList<QImage> images;
    ASSERT_TRUE(ZK4MenuFile_readFile(lunch, images).ok);
    EXPECT_EQ(product(0).cookTemp, 360);
}

TEST_F(CommandLineFileTest, RelativeNameIsKeptAsTheFullPath)
{
    writeMenu(u"lunch.cbr"_s, 350);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    start();
    openFromCommandLine(u"lunch.cbr"_s);
    // The current directory belongs to the whole process, so it is put back before the checks,
    // which then compare against the full path.
    QDir::setCurrent(saved);

    EXPECT_EQ(window->menuFileName(), pathOf(u"lunch.cbr"_s));
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - lunch.cbr[*]"_s);
}

TEST_F(CommandLineFileTest, DamagedFileGivesTheReadersMessageAndTheDefaultMenu)
{
    const QString damaged = writeMenu(u"damaged.cbr"_s, 350);
    {
        // The block closes the file at its end, which flushes the changed byte before the editor
        // reads it.
        QFile file(damaged);
        // ReadWrite keeps the content; WriteOnly alone would empty the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Overwrites the fifth byte and leaves the length as it was. The header's CRC error is the
        // message expected below, so the byte changed has to be one which that CRC covers.
        file.seek(4);
        file.write("\xff", 1);
    }
    // 340 here against 350 in the damaged file tells which of the two menus is shown at the end.
    writeMenu(u"DefaultMenu.cbr"_s, 340);
    start();
    openFromCommandLine(damaged);

    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"File read failed. Header CRC error!"_s)));
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    EXPECT_EQ(window->menuFileName(), QString());
    EXPECT_EQ(shown("txtCookTemp"), u"340°F"_s);
}

TEST_F(CommandLineFileTest, MissingFileGivesTheSystemsMessageAndChangesNothing)
{
    writeMenu(u"DefaultMenu.cbr"_s, 340);
    start();
    product(0).cookTemp = 345; // proves the started library is kept, not loaded again
    openFromCommandLine(pathOf(u"missing.cbr"_s));

    EXPECT_THAT(dialogs.messages,
                ElementsAre(plainMessage(u"No such file or directory: "_s + pathOf(u"missing.cbr"_s))));
    EXPECT_EQ(window->windowTitle(), u"ZK4 Tabulo - [*]"_s);
    EXPECT_EQ(window->menuFileName(), QString());
    // DefaultMenu.cbr holds 340, so loading it again would replace the 345.
    EXPECT_EQ(product(0).cookTemp, 345);
}

} // namespace
