// The real program loads Qt's GUI library, through its picture module, only for a command that decodes, encodes
// or draws pictures; without the module it still checks files and says why it cannot do the rest.

#include "CliProgram.h"
#include "CliRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

#ifndef _WIN32
TEST_F(Cli, OnlyTheCommandsWithPicturesLoadTheGuiLibrary)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    // The same menu is dumped twice: embedded.json carries the pictures itself, while named.json
    // refers to picture files in a folder. That difference decides below whether verify needs the
    // picture module.
    ASSERT_EQ(runProgram({"dump", path("good.cbr")}, path("embedded.json"), path("err.txt")).status, 0);
    ASSERT_EQ(
        runProgram({"dump", "--pictures", path("pictures"), path("good.cbr")}, path("named.json"), path("err.txt"))
            .status,
        0);
    const struct
    {
        QStringList arguments;
        // Whether the command must load both the picture module and Qt's GUI library; false means
        // that neither may appear in the loader's output.
        bool loadsPictures;
    } cases[] = {
        {{"--version"}, false},
        {{"--help"}, false},
        {{"verify", "--strict", path("good.cbr"), path("embedded.json")}, false},
        {{"diff", path("good.cbr"), path("embedded.json")}, false},
        {{"dump", path("good.cbr")}, false},
        {{"build", path("embedded.json"), "-o", path("built.cbr")}, false},
        {{"verify", path("named.json")}, true},
        {{"dump", "--pictures", path("again"), path("good.cbr")}, true},
        {{"new", path("new.cbr")}, true},
        {{"chart", path("good.cbr"), "-o", path("chart.png")}, true},
    };
    // The dynamic loader names every library it loads on standard error.
    qputenv("LD_DEBUG", "files");
    // The child processes inherit the variable, and runProgram returns their standard error, so
    // the loader's lines can be searched in run.err.
    for (const auto& c : cases) {
        const CliRun run = runProgram(c.arguments, path("out.txt"), path("err.txt"));
        const std::string command = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err.contains("libQt6Gui.so"), c.loadsPictures) << command;
        EXPECT_EQ(run.err.contains("zk4tabulo-cli-pictures"), c.loadsPictures) << command;
    }
    // The variable belongs to this test process, so it is removed before later tests start
    // programs of their own.
    qunsetenv("LD_DEBUG");
    // built.cbr came from a build that ran without the picture module, and it still has the
    // original's bytes.
    EXPECT_EQ(readBytes("built.cbr"), readBytes("good.cbr"));
}

TEST_F(Cli, WithoutItsPictureModuleTheProgramChecksFilesAndSaysWhyItCannotDoTheRest)
{
    ASSERT_EQ(runCli({"new", path("good.cbr")}).status, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    const QString program = path("bin/zk4tabulo-cli");
    // Only the program is copied, so no picture module lies in its new folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZK4_CLI_PROGRAM), program));
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return CliRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
    };
    const CliRun verified = run({"verify", path("good.cbr")});
    EXPECT_EQ(verified.status, 0);
    EXPECT_EQ(verified.out, path("good.cbr") + ": ok (13 pictures, 3 groups)\n");

    // The part of the message that stays fixed. The reason that follows it can differ between
    // systems, so the checks compare only up to here.
    const QString cannot = QStringLiteral(": cannot load the program's picture part: ");
    const CliRun made = run({"new", path("new.cbr")});
    EXPECT_EQ(made.status, 1);
    // The new command puts the output path before the message and chart the program's name;
    // neither may leave an output file behind.
    EXPECT_TRUE(made.err.startsWith(path("new.cbr") + cannot)) << made.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("new.cbr")));
    const CliRun charted = run({"chart", path("good.cbr"), "-o", path("chart.pdf")});
    EXPECT_EQ(charted.status, 1);
    EXPECT_TRUE(charted.err.startsWith("zk4tabulo-cli" + cannot)) << charted.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("chart.pdf")));
    const CliRun dumped = run({"dump", "--pictures", path("pictures"), path("good.cbr")});
    EXPECT_EQ(dumped.status, 1);
    EXPECT_TRUE(dumped.err.contains(cannot)) << dumped.err.toStdString();
    // A failed dump prints no JSON at all, so redirected output cannot be mistaken for a complete
    // dump.
    EXPECT_TRUE(dumped.out.isEmpty());
}
#endif

} // namespace
