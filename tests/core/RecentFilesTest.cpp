// The recent files list kept in the settings, here redirected into a temporary folder.
#include "RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class RecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    }

    QTemporaryDir settingsFolder;
};

TEST_F(RecentFilesTest, NewestFirstEachFileOnceAndAtMostEight)
{
    {
        RecentFiles recent;
        EXPECT_TRUE(recent.files().isEmpty());
        for (int i = 1; i <= 10; ++i)
            recent.add(QStringLiteral("/menus/m%1.cbr").arg(i));
        // The same file by another spelling moves up instead of showing twice.
        recent.add(QStringLiteral("/menus/../menus/m5.cbr"));
    }
    RecentFiles recent;

    const QStringList expected{"/menus/m5.cbr", "/menus/m10.cbr", "/menus/m9.cbr", "/menus/m8.cbr",
                               "/menus/m7.cbr", "/menus/m6.cbr",  "/menus/m4.cbr", "/menus/m3.cbr"};
    EXPECT_EQ(recent.files(), expected);
    // Kept for the next run, in the settings folder and nowhere else.
    EXPECT_EQ(RecentFiles().files(), expected);
    EXPECT_FALSE(QDir(settingsFolder.path()).isEmpty());

    recent.remove(QStringLiteral("/menus/m9.cbr"));
    EXPECT_EQ(recent.files().size(), 7);
    EXPECT_FALSE(recent.files().contains(QStringLiteral("/menus/m9.cbr")));
}

// Windows keeps the settings in the registry, and its file systems have no FIFOs.
#ifndef _WIN32
TEST_F(RecentFilesTest, ASettingsFileThatIsAFifoIsNeitherReadNorWritten)
{
    ASSERT_TRUE(QDir(settingsFolder.path()).mkdir("zk4tabulo"));
    const QByteArray fifo = QFile::encodeName(settingsFolder.filePath("zk4tabulo/zk4tabulo.conf"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    {
        // Reading it would wait for a writer that never comes.
        RecentFiles recent;
        EXPECT_TRUE(recent.files().isEmpty());
        recent.add(QStringLiteral("/menus/lunch.cbr"));
        EXPECT_TRUE(recent.files().isEmpty());
    }
    struct stat status = {};
    ASSERT_EQ(::stat(fifo.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
#endif

} // namespace
