// Saving a menu file on real file systems: full, read-only, size-limited, hard-linked, someone else's.

#include "LibraryFixture.h"
#include "MenuFileOnDisk.h"
#include "QtPrinters.h"
#include "RealFailures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A menu file without pictures: 28438 bytes, small enough to be put back under a limit the new file breaks.
QByteArray smallMenuBytes()
{
    // Each of the 13 default pictures takes 9818 bytes, so leaving them out brings 156072 bytes
    // down to 28438. The default library stays loaded afterwards, and a later save in the same
    // test relies on that.
    ZK4Menus_loadDefaultLibrary();
    return writeToBytes({});
}

class MenuFileSaveOnDisk : public MenuFileOnDisk
{
};

// Saved in a child that can grow no file past limit: what the save reports, message and cause on two lines.
QString savedUnderLimit(rlim_t limit, const QString& target)
{
    // Nothing is loaded here: the child saves the library as the caller left it. That is how a
    // changed cookTemp reaches the file, and why a caller must have loaded a library first. The
    // outcome comes back as one string because the result object itself stays in the child.
    return runWithFileSizeLimit(limit, [&target] {
        const MenuWriteResult result = ZK4MenuFile_writeFile(target, ZK4Images_defaultProductImages());
        return result.ok ? QStringLiteral("ok") : result.message + u'|' + result.cause;
    });
}

TEST_F(MenuFileSaveOnDisk, AWriteCutShortByTheFileSizeLimitSaysSoAndKeepsTheOldFile)
{
    // The old bytes are taken before the library is edited. In the other order they would already
    // hold the new temperature.
    const QByteArray old = defaultMenuBytes();
    put(path("menu.cbr"), old);
    // Makes the new file differ from the old one. Without this edit a completed save would leave
    // the same bytes, and comparing the contents would prove nothing.
    ZK4Menus_getProductsMenu()->products[0].cookTemp = 300;
    // The new file needs 156072 bytes, so a limit of 100000 stops it partway through.
    EXPECT_EQ(savedUnderLimit(100000, path("menu.cbr")), "File too large: " + path("menu.cbr") + "|File too large");
    EXPECT_EQ(contents(path("menu.cbr")), old);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"menu.cbr"}) << "no temporary file is left behind";
}

TEST_F(MenuFileSaveOnDisk, AFailedWriteInPlaceReportsWhetherTheOldContentWasPutBack)
{
    // Under the limit of 100000 the new file of 156072 bytes fails in both cases. The first old
    // file, 28438 bytes, fits under the limit and can be copied aside and written back. The
    // second, cut to 150000 bytes, does not fit, so the save has to stop before it touches the
    // file.
    const std::pair<QByteArray, QString> cases[] = {
        {smallMenuBytes(), "The old content was put back."},
        // The old file is itself past the limit, so no backup of it can be made: nothing is written.
        {defaultMenuBytes().left(150000), "The file was left as it was: no backup of it could be made."},
    };
    // Both names are cleared at the start of each round, since link() fails when link.cbr already
    // exists.
    for (const auto& [old, note] : cases) {
        // A second hard link makes the save write in place.
        for (const QString& name : filesIn(dir.path()))
            QFile::remove(path(name));
        put(path("menu.cbr"), old);
        ASSERT_EQ(
            ::link(QFile::encodeName(path("menu.cbr")).constData(), QFile::encodeName(path("link.cbr")).constData()),
            0);
        // The note stands on a line of its own in the message, but follows a full stop in the
        // cause.
        EXPECT_EQ(savedUnderLimit(100000, path("menu.cbr")),
                  "File too large: " + path("menu.cbr") + "\n" + note + "|File too large. " + note);
        EXPECT_EQ(contents(path("menu.cbr")), old);
        // Equal inodes show that the two names still share one file. A new file renamed over
        // menu.cbr would have parted them.
        EXPECT_EQ(statOf(path("menu.cbr")).st_ino, statOf(path("link.cbr")).st_ino);
        EXPECT_EQ(filesIn(dir.path()), QStringList({"link.cbr", "menu.cbr"})) << "no backup or temporary file is left";
    }
}

TEST_F(MenuFileSaveOnDisk, AHardLinkedFileStaysOneFileWithItsLinks)
{
    put(path("menu.cbr"), smallMenuBytes());
    ASSERT_EQ(::link(QFile::encodeName(path("menu.cbr")).constData(), QFile::encodeName(path("link.cbr")).constData()),
              0);
    // Taken before the save, because a replacement by rename would give menu.cbr a new inode and
    // leave link.cbr with the old content.
    const ino_t inode = statOf(path("menu.cbr")).st_ino;

    const MenuWriteResult result = saveDefault(path("menu.cbr"));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(statOf(path("menu.cbr")).st_ino, inode);
    EXPECT_EQ(statOf(path("link.cbr")).st_ino, inode);
    EXPECT_EQ(statOf(path("menu.cbr")).st_nlink, 2u);
    // Read through the other name: the new content has to be visible there too.
    EXPECT_EQ(contents(path("link.cbr")), defaultMenuBytes());
}

TEST_F(MenuFileSaveOnDisk, ASaveThroughASymlinkWritesTheFileAndKeepsTheLink)
{
    QDir(dir.path()).mkdir("menus");
    put(path("menus/menu.cbr"), smallMenuBytes());
    // A relative target is resolved from the folder that holds the link, so this one leads to
    // menus/menu.cbr inside the temporary folder.
    ASSERT_TRUE(QFile::link("menus/menu.cbr", path("link.cbr")));
    // The target does not exist yet. Saving through this link has to create menus/new.cbr and must
    // not put a regular file in the link's place.
    ASSERT_TRUE(QFile::link("menus/new.cbr", path("dangling.cbr")));

    ASSERT_TRUE(saveDefault(path("link.cbr")).ok);
    ASSERT_TRUE(saveDefault(path("dangling.cbr")).ok);
    EXPECT_TRUE(QFileInfo(path("link.cbr")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("dangling.cbr")).isSymLink());
    EXPECT_EQ(contents(path("menus/menu.cbr")), defaultMenuBytes());
    EXPECT_EQ(contents(path("menus/new.cbr")), defaultMenuBytes());
}

TEST_F(MenuFileSaveOnDisk, WhatCannotBeSavedToIsRefusedWithTheSystemsWordsAndNothingChanges)
{
    // A fifo exists and has a path like any file, but opening one for writing can block until a
    // reader comes, and a rename would replace it. It must be refused by its type.
    const QString fifo = path("fifo.cbr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.cbr");
    // A regular file used as a folder in the last case below, which makes the system answer "Not a
    // directory".
    put(path("file"), "not a folder");
    // The first two refusals put the path before the reason, the last two put the system's words
    // before the path.
    const std::pair<QString, QString> cases[] = {
        {fifo, fifo + ": not a regular file"},
        {path("folder.cbr"), path("folder.cbr") + ": not a regular file"},
        {path("missing/menu.cbr"), "No such file or directory: " + path("missing/menu.cbr")},
        {path("file/menu.cbr"), "Not a directory: " + path("file/menu.cbr")},
    };
    for (const auto& [target, message] : cases) {
        const MenuWriteResult result = saveDefault(target);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, message);
    }
    // The refused targets must still be what they were, not regular files of the same name. The
    // folder is checked here because the listing below does not name it.
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
    EXPECT_TRUE(S_ISDIR(statOf(path("folder.cbr")).st_mode));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"fifo.cbr", "file"}));
}

TEST_F(MenuFileSaveOnDisk, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    // A new file asks for 0666, and a mask of 027 takes away group write and all rights of others:
    // 0666 & ~027 = 0640.
    const mode_t savedMask = ::umask(027);
    const bool created = saveDefault(path("new.cbr")).ok;
    ::umask(savedMask);
    // Checked after the old mask is back. The mask belongs to the whole process, and a failed
    // ASSERT returns at once, which would leave 027 in force for later tests.
    ASSERT_TRUE(created);
    EXPECT_EQ(statOf(path("new.cbr")).st_mode & 07777, 0640u);

    // 0604 is a mode that neither the mask above nor the common 022 gives to a new file, so
    // finding it after the save means it was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path("new.cbr")).constData(), 0604), 0);
    ASSERT_TRUE(saveDefault(path("new.cbr")).ok);
    EXPECT_EQ(statOf(path("new.cbr")).st_mode & 07777, 0604u);
}

TEST_F(MenuFileSaveOnDisk, AFullFileSystemSaysNoSpaceLeftOnDeviceAndKeepsTheOldFile)
{
    QDir(dir.path()).mkdir("full");
    // 256k is 262144 bytes: room for one file of 156072 bytes but not for a second beside it. The
    // save therefore runs out of space while the old file is still there.
    TmpfsMount mount(path("full"), "size=256k");
    if (!mount.isMounted())
        GTEST_SKIP() << "needs root and a tmpfs mount";
    const QByteArray old = defaultMenuBytes();
    put(path("full/menu.cbr"), old);

    const MenuWriteResult result = saveDefault(path("full/menu.cbr"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "No space left on device: " + path("full/menu.cbr"));
    EXPECT_EQ(contents(path("full/menu.cbr")), old);
    EXPECT_EQ(filesIn(path("full")), QStringList{"menu.cbr"});
}

TEST_F(MenuFileSaveOnDisk, AReadOnlyMountSaysReadOnlyFileSystem)
{
    QDir(dir.path()).mkdir("ro");
    TmpfsMount mount(path("ro"), "size=1m");
    if (!mount.isMounted())
        GTEST_SKIP() << "needs root and a tmpfs mount";
    const QByteArray old = smallMenuBytes();
    put(path("ro/menu.cbr"), old);
    // The old file has to be put in place before this, while the mount still takes writes.
    ASSERT_TRUE(mount.remountReadOnly());

    // One name exists and the other does not, so both replacing and creating must give the same
    // words.
    for (const QString& name : {QStringLiteral("menu.cbr"), QStringLiteral("new.cbr")})
        EXPECT_EQ(saveDefault(path("ro/" + name)).message, "Read-only file system: " + path("ro/" + name));
    EXPECT_EQ(contents(path("ro/menu.cbr")), old);
}

TEST_F(MenuFileSaveOnDisk, RootSavingSomeoneElsesFileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    put(path("menu.cbr"), smallMenuBytes());
    const QByteArray name = QFile::encodeName(path("menu.cbr"));
    // A file newly made by root would belong to root. Owner and group get different numbers so
    // that swapping them would show.
    ASSERT_EQ(::chown(name.constData(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);

    ASSERT_TRUE(saveDefault(path("menu.cbr")).ok);
    const struct stat after = statOf(path("menu.cbr"));
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 2345u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(path("menu.cbr")), defaultMenuBytes());
}

// A user who may write the file but not its folder, or the folder but not give a new file the old owner.
TEST_F(MenuFileSaveOnDisk, AUserWhoCannotReplaceTheFileWritesItInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as another user";
    // QTemporaryDir makes its folder for the owner alone. Without this, nobody could not even
    // reach the folders inside it, and each case would fail for the wrong reason.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString nobodysData = path("data");
    QDir(dir.path()).mkdir("data");
    // The acting user must be able to create the backup folders in here.
    ASSERT_EQ(::chown(QFile::encodeName(nobodysData).constData(), nobodyId, nobodyId), 0);
    struct Case
    {
        const char* folder;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        QString outcome;
    };
    // In "locked" the user owns the file but cannot add one beside it. In "shared" a new file
    // could be made, but not given to root, the old owner. Both leave writing in place as the way
    // that keeps the owner. In "closed" neither the folder nor the file may be written, so the
    // save must fail.
    const Case cases[] = {
        {"locked", 0755, nobodyId, 0644, "ok"},
        {"shared", 0777, 0, 0666, "ok"},
        {"closed", 0755, 0, 0644, "Permission denied"},
    };
    for (const Case& c : cases) {
        const QString folder = path(c.folder);
        QDir(dir.path()).mkdir(c.folder);
        // Set apart from mkdir, whose mode is cut by the umask: 0777 would usually come out as
        // 0755.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString file = folder + "/menu.cbr";
        const QByteArray old = smallMenuBytes();
        put(file, old);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        const ino_t inode = statOf(file).st_ino;

        // Only the save runs as the other user. The files are made and checked as root, whose view
        // does not depend on the modes under test.
        const QString outcome = runAsNobody([&] {
            // Where the folder takes no new file, the backup goes to the user's data folder.
            qputenv("XDG_DATA_HOME", QFile::encodeName(nobodysData));
            const MenuWriteResult result = saveDefault(file);
            return result.ok ? QStringLiteral("ok") : result.cause;
        });
        EXPECT_EQ(outcome, c.outcome) << c.folder;
        EXPECT_EQ(contents(file), c.outcome == "ok" ? defaultMenuBytes() : old) << c.folder;
        const struct stat after = statOf(file);
        // The inode must stay the same in the successful cases too, which is what tells a write in
        // place from a replacement.
        EXPECT_EQ(after.st_ino, inode) << c.folder;
        EXPECT_EQ(after.st_uid, c.fileOwner) << c.folder;
        EXPECT_EQ(filesIn(folder), QStringList{"menu.cbr"}) << c.folder;
    }
    // Looked at after all the cases, so a backup left behind by any of them would show.
    EXPECT_EQ(filesIn(nobodysData + "/zk4tabulo/backups"), QStringList())
        << "the backup is gone once the save is whole";
}

} // namespace
