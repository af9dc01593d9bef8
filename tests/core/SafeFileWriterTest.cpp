// Saving any file: permissions, ACLs and attributes, symlinks as the kernel follows them, names that are not
// UTF-8 or near the length limit, what killed saves leave, and two programs saving one file at once.

#include "SafeFileWriter.h"

#include "RealFailures.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString saved(const QString& target, const QByteArray& contents)
{
    SafeFileWriter writer(target);
    if (writer.open())
        writer.commit(contents, 4);
    return writer.result().ok ? QStringLiteral("ok") : writer.result().message;
}

class SafeFileWriterOnDisk : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QByteArray folder = QFile::encodeName(dir.path());

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytePath(const QByteArray& name) const { return folder + '/' + name; }

    ~SafeFileWriterOnDisk() override
    {
        // QTemporaryDir cannot remove what it cannot name.
        for (const QByteArray& name : namesIn(folder))
            if (QFile::encodeName(QFile::decodeName(name)) != name)
                ::unlink(bytePath(name).constData());
    }

    static void put(const QByteArray& path, const QByteArray& bytes)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << path.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    static QByteArray contents(const QByteArray& path)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "(unreadable)";
        QByteArray bytes;
        char chunk[65536];
        for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, got);
        ::close(fd);
        return bytes;
    }

    // The name a killed in-place save gives the backup of the file name in the folder; a later birth makes it the
    // backup of a file since deleted whose inode the file took.
    QByteArray backupName(const QByteArray& name, const char* random, quint64 laterBirth = 0) const
    {
        struct statx status;
        if (::statx(AT_FDCWD, bytePath(name).constData(), 0, STATX_INO | STATX_BTIME, &status) != 0)
            return "(no such file)";
        const quint64 born = (status.stx_mask & STATX_BTIME)
                                 ? quint64(status.stx_btime.tv_sec) * 1000000000 + status.stx_btime.tv_nsec
                                 : 0;
        const quint64 device = ::makedev(status.stx_dev_major, status.stx_dev_minor);
        return '.' + name + ".zk4-backup-" + QByteArray::number(device, 16) + '-' +
               QByteArray::number(quint64(status.stx_ino), 16) + '-' + QByteArray::number(born + laterBirth, 16) + '-' +
               random;
    }

    // Every name in the folder, as bytes: a name that is not UTF-8 shows as it is.
    static QList<QByteArray> namesIn(const QByteArray& in)
    {
        QList<QByteArray> names;
        if (DIR* entries = ::opendir(in.constData())) {
            while (const dirent* entry = ::readdir(entries))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.append(entry->d_name);
            ::closedir(entries);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SafeFileWriterOnDisk, AFileTheUserMayNotWriteIsRefusedAsARedirectWouldBe)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as another user";
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    put(bytePath("ro.cbr"), "old");
    ASSERT_EQ(::chown(bytePath("ro.cbr").constData(), nobodyId, nobodyId), 0);
    ASSERT_EQ(::chmod(bytePath("ro.cbr").constData(), 0444), 0);

    const QString target = path("ro.cbr");
    EXPECT_EQ(runAsNobody([&] { return saved(target, "new"); }), "Permission denied: " + target);
    EXPECT_EQ(contents(bytePath("ro.cbr")), "old");
    // Root may write any file, as its redirect may.
    EXPECT_EQ(saved(target, "new"), "ok");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0444u);
}

TEST_F(SafeFileWriterOnDisk, TheACLAndTheExtendedAttributesAreKeptAndNoBitIsWidened)
{
    put(bytePath("menu.cbr"), "old");
    const QByteArray file = bytePath("menu.cbr");
    ASSERT_EQ(::chmod(file.constData(), 0640), 0);
    const QByteArray command = "setfacl -m u:nobody:rw-,g::r--,m::rw- '" + file + "' 2>&1";
    if (std::system(command.constData()) != 0)
        GTEST_SKIP() << "needs setfacl and a file system with ACLs";
    if (::setxattr(file.constData(), "user.origin", "kitchen", 7, 0) != 0)
        GTEST_SKIP() << "needs user extended attributes";
    const auto acl = [&file] {
        QByteArray text;
        if (FILE* pipe = ::popen(("getfacl -cp '" + file + "' 2>/dev/null").constData(), "r")) {
            char chunk[1024];
            for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
                text.append(chunk, qsizetype(got));
            ::pclose(pipe);
        }
        return text;
    };
    const QByteArray before = acl();
    const ino_t inode = statOf(path("menu.cbr")).st_ino;

    ASSERT_EQ(saved(path("menu.cbr"), "new"), "ok");
    EXPECT_NE(statOf(path("menu.cbr")).st_ino, inode) << "replaced by rename";
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(acl(), before);
    EXPECT_TRUE(acl().contains("group::r--")) << acl().toStdString();
    EXPECT_EQ(statOf(path("menu.cbr")).st_mode & 07777, 0660u) << "the group bits are the mask, as before";
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.constData(), "user.origin", value, sizeof value), 7);
    EXPECT_STREQ(value, "kitchen");
}

TEST_F(SafeFileWriterOnDisk, SymlinksAreFollowedAsTheKernelFollowsThem)
{
    // a -> x/y, and x/y/link.cbr -> ../data/menu.cbr, which the kernel reads from x/y's real place: x/data.
    ASSERT_TRUE(QDir(dir.path()).mkpath("x/y"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("x/data"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("data"));
    ASSERT_EQ(::symlink("x/y", bytePath("a").constData()), 0);
    ASSERT_EQ(::symlink("../data/menu.cbr", bytePath("x/y/link.cbr").constData()), 0);
    put(bytePath("data/menu.cbr"), "unrelated");
    put(bytePath("x/data/menu.cbr"), "old");
    // A link to a name that is not UTF-8 lands on that very name.
    put(bytePath("caf\xe9.cbr"), "old");
    ASSERT_EQ(::symlink("caf\xe9.cbr", bytePath("cafe.cbr").constData()), 0);

    EXPECT_EQ(saved(path("a/link.cbr"), "new"), "ok");
    EXPECT_EQ(contents(bytePath("x/data/menu.cbr")), "new");
    EXPECT_EQ(contents(bytePath("data/menu.cbr")), "unrelated");
    EXPECT_EQ(saved(path("cafe.cbr"), "new"), "ok");
    EXPECT_EQ(contents(bytePath("caf\xe9.cbr")), "new");
    EXPECT_EQ(namesIn(folder), (QList<QByteArray>{"a", "cafe.cbr", "caf\xe9.cbr", "data", "x"}));

    ASSERT_EQ(::symlink("loop.cbr", bytePath("loop.cbr").constData()), 0);
    EXPECT_EQ(saved(path("loop.cbr"), "new"), "Too many levels of symbolic links: " + path("loop.cbr"));
}

TEST_F(SafeFileWriterOnDisk, NamesUpToTheLongestTheSystemTakesAreSaved)
{
    for (const qsizetype length : {200, 240, 249, 255}) {
        // A long name of two-byte characters: the temporary name must not cut one in half.
        const QString name = QString(length / 2, QChar(0xe9)) + QString(length % 2, u'x');
        ASSERT_EQ(QFile::encodeName(name).size(), length);
        put(QFile::encodeName(path(name)), "old");
        EXPECT_EQ(saved(path(name), "new"), "ok") << length;
        EXPECT_EQ(contents(QFile::encodeName(path(name))), "new") << length;
        QFile::remove(path(name));
    }
    const QString tooLong(256, u'x');
    EXPECT_EQ(saved(path(tooLong), "new"), "File name too long: " + path(tooLong));
}

TEST_F(SafeFileWriterOnDisk, ALaterSaveRemovesOnlyWhatKilledSavesOfThatFileLeft)
{
    put(bytePath("menu.cbr"), "old");
    const QList<QByteArray> stale = {".menu.cbr.zk4-save-Ab3xYz", ".menu.cbr.zk4-save-000000"};
    QList<QByteArray> kept = {
        ".menu.cbr.zk4-save-short",   // not a name these programs give
        ".other.cbr.zk4-save-Ab3xYz", // another file's
        ".menu.cbr.zk4-save-Ab3xYz~", // not exactly the pattern
        "menu.cbr.zk4-save-Ab3xYz",   // not hidden as ours are
    };
    // Someone else's, where root can make one.
    const bool root = ::geteuid() == 0;
    if (root)
        kept.append(".menu.cbr.zk4-save-nobody");
    for (const QByteArray& name : stale + kept)
        put(bytePath(name), "left");
    if (root) {
        ASSERT_EQ(::chown(bytePath(".menu.cbr.zk4-save-nobody").constData(), nobodyId, nobodyId), 0);
    }

    ASSERT_EQ(saved(path("menu.cbr"), "new"), "ok");
    QList<QByteArray> expected = kept;
    expected.append("menu.cbr");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected);
}

// What a killed in-place save leaves: the file half written and its old contents in a backup named for that very
// file. The next save puts them back first; a backup of a file since deleted, whose inode another took, stays.
TEST_F(SafeFileWriterOnDisk, ABackupIsPutBackOnlyIntoTheFileItWasMadeOf)
{
    put(bytePath("menu.cbr"), "half written");
    const QByteArray own = backupName("menu.cbr", "Ab12Cd");
    const QByteArray another = backupName("menu.cbr", "Ef34Gh", 1);
    put(bytePath(own), "old");
    put(bytePath(another), "someone else's old");

    {
        SafeFileWriter writer(path("menu.cbr"));
        ASSERT_TRUE(writer.open());
    }
    EXPECT_EQ(contents(bytePath("menu.cbr")), "old");
    EXPECT_EQ(namesIn(folder), (QList<QByteArray>{another, "menu.cbr"}));
}

// A reader keeps what it listed of a folder whose entries had not changed for a while, so that reading every file of
// a large folder does not list it once for each. A backup a killed save leaves there afterwards is still found, even
// where the folder's modification time is set back to what it was.
TEST_F(SafeFileWriterOnDisk, ABackupLeftAfterItsFolderWasListedIsStillPutBackOnRead)
{
    const auto read = [&](const QByteArray& name) -> QByteArray {
        QFile file(QFile::decodeName(bytePath(name)));
        const auto opened = ZK4File_openRegularForReading(file);
        return opened.ok ? file.readAll() : opened.message.toUtf8();
    };
    put(bytePath("menu.cbr"), "half written");
    put(bytePath("other.cbr"), "other");
    struct stat settled;
    ASSERT_EQ(::stat(folder.constData(), &settled), 0);
    // Until the folder's entries are older than a timestamp's coarsest step, nothing listed is kept.
    ::sleep(3);
    ASSERT_EQ(read("other.cbr"), "other");
    ASSERT_EQ(read("menu.cbr"), "half written");

    put(bytePath(backupName("menu.cbr", "Ab12Cd")), "old");
    const timespec times[2] = {settled.st_atim, settled.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.constData(), times, 0), 0);
    EXPECT_EQ(read("other.cbr"), "other");
    EXPECT_EQ(read("menu.cbr"), "old");
    EXPECT_EQ(namesIn(folder), (QList<QByteArray>{"menu.cbr", "other.cbr"}));
}

TEST_F(SafeFileWriterOnDisk, AFailureToMakeTheTemporaryFileIsToldAsItselfAndNothingIsWrittenInPlace)
{
    ASSERT_EQ(::mkdir(bytePath("full").constData(), 0755), 0);
    TmpfsMount mount(path("full"), "size=1m,nr_inodes=2");
    if (!mount.isMounted())
        GTEST_SKIP() << "needs root and a tmpfs mount";
    // The folder and the file use up the inodes: the temporary file cannot be made.
    put(bytePath("full/menu.cbr"), "old");
    EXPECT_EQ(saved(path("full/menu.cbr"), "new"), "No space left on device: " + path("full/menu.cbr"));
    EXPECT_EQ(contents(bytePath("full/menu.cbr")), "old");
}

// Two programs saving one file, each a thousand times, while a third reads it: every read finds one whole
// version, in place (a second hard link) and by rename.
TEST_F(SafeFileWriterOnDisk, TwoProgramsSavingOneFileAtOnceNeverLeaveItHalfWritten)
{
    const QByteArray first(60000, 'a');
    const QByteArray second(30000, 'b');
    for (const bool inPlace : {true, false}) {
        const QByteArray file = bytePath(inPlace ? "linked.cbr" : "menu.cbr");
        put(file, first);
        if (inPlace) {
            ASSERT_EQ(::link(file.constData(), bytePath("link.cbr").constData()), 0);
        }
        const QString target = QFile::decodeName(file);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                for (int round = 0; round < 1000; ++round)
                    if (saved(target, round % 2 == w ? first : second) != "ok")
                        ::_exit(1);
                ::_exit(0);
            }
        }
        int readsSeen = 0;
        int badReads = 0;
        int statuses[2] = {-1, -1};
        while (statuses[0] == -1 || statuses[1] == -1) {
            QFile reader(target);
            if (ZK4File_openRegularForReading(reader).ok) {
                const QByteArray got = reader.readAll();
                ++readsSeen;
                if (got != first && got != second)
                    ++badReads;
            }
            for (int w = 0; w < 2; ++w) {
                if (statuses[w] == -1 && ::waitpid(writers[w], &statuses[w], WNOHANG) == 0)
                    statuses[w] = -1;
            }
        }
        EXPECT_EQ(statuses[0], 0) << "every save of the first program succeeded";
        EXPECT_EQ(statuses[1], 0) << "every save of the second program succeeded";
        EXPECT_GT(readsSeen, 0);
        EXPECT_EQ(badReads, 0) << (inPlace ? "in place" : "by rename");
        const QByteArray last = contents(file);
        EXPECT_TRUE(last == first || last == second);
    }
    EXPECT_EQ(namesIn(folder), (QList<QByteArray>{"link.cbr", "linked.cbr", "menu.cbr"}));
}

} // namespace
