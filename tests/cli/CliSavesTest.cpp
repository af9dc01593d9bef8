// Saves of the real program under the limits and names a shell can give it.

#include "CliProgram.h"
#include "LibraryFixture.h"
#include "RealFailures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// At its default action SIGXFSZ ends a process that writes past its file size limit.
// runProgramWithBytes gives the child that default, so the program has to deal with the signal
// itself; otherwise the status would be -3 instead of 1.
TEST_F(Cli, AFileSizeLimitFailsTheSaveWithAMessageInsteadOfKillingTheProgram)
{
    // Once by rename, once in place (a second hard link).
    const QByteArray old(30000, 'x');
    for (const bool linked : {false, true}) {
        writeBytes("menu.cbr", old);
        if (linked) {
            ASSERT_EQ(::link(QFile::encodeName(path("menu.cbr")).constData(),
                             QFile::encodeName(path("link.cbr")).constData()),
                      0);
        }
        // A limit of 100000 bytes stops the new library, which needs 156072, partway, yet leaves
        // room to put the 30000 old bytes back.
        const CliRun run =
            runProgramWithBytes({"new", QFile::encodeName(path("menu.cbr"))}, path("out.txt"), path("err.txt"), 100000);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_EQ(run.err, path("menu.cbr") +
                               (linked ? ": File too large. The old content was put back.\n" : ": File too large\n"));
        EXPECT_EQ(readBytes("menu.cbr"), old);
        // entryList sorts by name, which places link.cbr between err.txt and menu.cbr. Hidden
        // files are listed too, so a temporary file left behind would fail the comparison.
        QStringList expected{"err.txt", "menu.cbr", "out.txt"};
        if (linked)
            expected.insert(1, "link.cbr");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
    }
}

TEST_F(Cli, ANameThatIsNotUtf8IsRefusedRatherThanTurnedIntoAnother)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    // An existing file of such a name, to show it is refused, not reported missing.
    const QByteArray existing = folder + "/bad\xff.cbr";
    // Created with the raw bytes, because a QString cannot carry a lone 0xff byte through
    // unchanged.
    const int fd = ::open(existing.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // In the last command both names are invalid; the message expected is the one for the file.
    const std::vector<QByteArray> commands[] = {
        {"new", folder + "/\xff.cbr"},
        {"verify", existing},
        {"dump", existing, "--pictures", folder + "/pictures\xe9"},
    };
    for (const std::vector<QByteArray>& command : commands) {
        const CliRun run = runProgramWithBytes(command, path("out.txt"), path("err.txt"));
        EXPECT_EQ(run.status, 2) << command[0].toStdString();
        const QString shown = dir.path() + (command[0] == "new" ? "/\\xff.cbr" : "/bad\\xff.cbr");
        EXPECT_EQ(run.err, shown + ": not valid UTF-8, which a name must be to be used unchanged\n");
    }
    // Nothing was written, under this name or the one it would have become.
    QList<QByteArray> names;
    // readdir gives the names as raw bytes, where QDir would decode them first.
    if (DIR* entries = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(entries))
            names.append(entry->d_name);
        ::closedir(entries);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{".", "..", "bad\xff.cbr", "err.txt", "out.txt"}));
    ::unlink(existing.constData());
}

TEST_F(Cli, DumpWritesEachPictureAsASaveDoesAndTellsWhereOneFails)
{
    writeBytes("menu.cbr", defaultMenuBytes());
    QDir(dir.path()).mkdir("pictures");
    writeBytes("victim.txt", "not a picture");
    // The link's target is relative to the folder holding the link, so it leads to victim.txt one
    // level up.
    ASSERT_EQ(::symlink("../victim.txt", QFile::encodeName(path("pictures/03.png")).constData()), 0);

    CliRun run =
        runProgram({"dump", path("menu.cbr"), "--pictures", path("pictures")}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readBytes("victim.txt"), "not a picture") << "a link planted in the folder is not written through";
    EXPECT_FALSE(QFileInfo(path("pictures/03.png")).isSymLink());
    EXPECT_TRUE(QImage(path("pictures/03.png")).size() == QSize(70, 70));

    // A FIFO at a picture's name fails the dump at once, naming it.
    const QString fifo = path("pictures/05.png");
    // The first dump left a picture at this name, and mkfifo fails on a name that exists.
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO to write waits for a reader, so a dump that simply opened it would hang until
    // it was killed and reported as -1.
    run = runProgram({"dump", path("menu.cbr"), "--pictures", path("pictures")}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, path("menu.cbr") + ": picture 5: " + fifo + ": not a regular file\n");

    QDir(dir.path()).mkdir("full");
    TmpfsMount mount(path("full"), "size=8k");
    if (!mount.isMounted())
        GTEST_SKIP() << "a full disk needs root and a tmpfs mount";
    run = runProgram({"dump", path("menu.cbr"), "--pictures", path("full")}, path("out.txt"), path("err.txt"));
    EXPECT_EQ(run.status, 1);
    // Only the folder is matched, since which picture fails depends on how many fit in 8 KiB.
    EXPECT_TRUE(run.err.contains(": No space left on device: " + path("full/"))) << run.err.toStdString();
    // Hidden files are included, so a temporary file cut short would be caught: it would not load,
    // and its size would not be 70 by 70.
    for (const QFileInfo& picture : QDir(path("full")).entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QImage(picture.filePath()).size() == QSize(70, 70)) << "no empty or cut picture is left";
}

} // namespace
