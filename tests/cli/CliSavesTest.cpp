// Saves of the real program under the limits and names a shell can give it.

#include "CliProgram.h"
#include "LibraryFixture.h"

#include <QDir>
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

} // namespace
