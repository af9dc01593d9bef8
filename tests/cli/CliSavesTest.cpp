// Saves of the real program under the limits and names a shell can give it.

#include "CliProgram.h"
#include "LibraryFixture.h"

#include <QDir>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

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
        const CliRun run =
            runProgramWithBytes({"new", QFile::encodeName(path("menu.cbr"))}, path("out.txt"), path("err.txt"), 100000);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_EQ(run.err, path("menu.cbr") +
                               (linked ? ": File too large. The old content was put back.\n" : ": File too large\n"));
        EXPECT_EQ(readBytes("menu.cbr"), old);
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
    const int fd = ::open(existing.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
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
    if (DIR* entries = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(entries))
            names.append(entry->d_name);
        ::closedir(entries);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{".", "..", "bad\xff.cbr", "err.txt", "out.txt"}));
    ::unlink(existing.constData());
}

} // namespace
