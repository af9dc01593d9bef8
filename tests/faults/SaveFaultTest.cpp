// Every call a save makes, failed or killed one at a time, on every way a save can go: afterwards the file holds
// exactly the old or the new bytes, and a later save leaves nothing else behind.

#include "LibraryFixture.h"
#include "MenuDocument.h"
#include "RealFailures.h"
#include "SafeFileWriter.h"
#include "SystemCallFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const QByteArray oldBytes = QByteArray(16, 'H') + QByteArray(20000, 'o');
const QByteArray newBytes = QByteArray(16, 'N') + QByteArray(50000, 'n');

struct Way
{
    const char* name;
    bool exists;   // the file is there before the save
    bool linked;   // it has a second hard link
    bool asNobody; // the save runs as nobody
    bool inPlace;  // the save writes the file in place
    mode_t folderMode;
    uid_t fileOwner; // as nobody: the file is nobody's, or root's
    mode_t fileMode;
};

const Way ways[] = {
    {"by rename", true, false, false, false, 0755, 0, 0644},
    {"as a new file", false, false, false, false, 0755, 0, 0644},
    {"in place for a hard link", true, true, false, true, 0755, 0, 0644},
    {"in place in a folder that takes no new file", true, false, true, true, 0755, nobodyId, 0644},
    {"in place for an owner that cannot be kept", true, false, true, true, 0777, 0, 0666},
};

const std::pair<FaultCall, const char*> calls[] = {
    {FaultCall::Write, "write"},   {FaultCall::Pwrite, "pwrite"}, {FaultCall::Fsync, "fsync"},
    {FaultCall::Rename, "rename"}, {FaultCall::Close, "close"},   {FaultCall::Ftruncate, "ftruncate"},
    {FaultCall::Open, "open"},     {FaultCall::Fchown, "fchown"}, {FaultCall::Fchmod, "fchmod"},
};

const std::pair<FaultAction, const char*> actions[] = {
    {FaultAction::NoSpace, "ENOSPC"}, {FaultAction::InputOutput, "EIO"}, {FaultAction::Interrupted, "EINTR"},
    {FaultAction::Short, "short"},    {FaultAction::Kill, "kill"},
};

class SaveFaults : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath("menus");
    QString target = folder + "/menu.cbr";
    QString data = dir.filePath("data");

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    void prepare(const Way& way)
    {
        QDir(folder).removeRecursively();
        QDir(data).removeRecursively();
        QDir(dir.path()).mkdir("menus");
        QDir(dir.path()).mkdir("data");
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), way.folderMode);
        // Only root hands files to nobody; the ways that need it are left out otherwise.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(data).constData(), nobodyId, nobodyId), 0);
        }
        if (!way.exists)
            return;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(oldBytes), oldBytes.size());
        file.close();
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(target).constData(), way.fileOwner, way.fileOwner), 0);
        }
        ::chmod(QFile::encodeName(target).constData(), way.fileMode);
        if (way.linked) {
            ASSERT_EQ(
                ::link(QFile::encodeName(target).constData(), QFile::encodeName(folder + "/link.cbr").constData()), 0);
        }
    }

    // Runs work in a child as the way's user, its backups going to data.
    QString inChild(const Way& way, const std::function<QString()>& work) const
    {
        const QByteArray dataFolder = QFile::encodeName(data);
        return runInChild(
            [&] {
                qputenv("XDG_DATA_HOME", dataFolder);
                return !way.asNobody || (::setgid(nobodyId) == 0 && ::setuid(nobodyId) == 0);
            },
            work);
    }

    bool aBackupHolds(const QByteArray& bytes) const
    {
        for (const QString& in : {folder, data + "/zk4tabulo/backups"})
            for (const QString& name : QDir(in).entryList({"*.zk4-backup-*"}, QDir::Files | QDir::Hidden))
                if (contents(in + '/' + name) == bytes)
                    return true;
        return false;
    }

    QStringList leftOver() const
    {
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : QDir(data + "/zk4tabulo/backups").entryList(QDir::Files | QDir::Hidden))
            names.append("data: " + name);
        return names;
    }
};

TEST_F(SaveFaults, EveryFailedOrKilledCallLeavesTheOldOrTheNewBytes)
{
    for (const Way& way : ways) {
        if (way.asNobody && ::geteuid() != 0)
            continue;
        const QStringList expectedNames = way.linked ? QStringList{"link.cbr", "menu.cbr"} : QStringList{"menu.cbr"};
        const QByteArray before = way.exists ? oldBytes : QByteArray("(none)");
        for (const auto& [call, callName] : calls) {
            for (const auto& [action, actionName] : actions) {
                for (int nth = 1; nth <= 60; ++nth) {
                    const std::string run =
                        std::string(way.name) + ", " + callName + " " + actionName + " at call " + std::to_string(nth);
                    prepare(way);
                    const QString reported = inChild(way, [&, call = call, action = action] {
                        SystemCallFaults_arm(call, action, nth);
                        SafeFileWriter writer(target);
                        if (writer.open())
                            writer.commit(newBytes, 16);
                        SystemCallFaults_disarm();
                        return (SystemCallFaults_fired() ? QStringLiteral("fired ") : QStringLiteral("missed ")) +
                               (writer.result().ok ? QStringLiteral("ok") : writer.result().message);
                    });
                    if (reported.startsWith("missed"))
                        break;
                    const QByteArray after = contents(target);
                    if (after != before && after != newBytes) {
                        // Only a kill while the file is written in place leaves it between the two: with its
                        // header cleared, so that a reader refuses it, and the old bytes in a backup.
                        EXPECT_TRUE(reported.startsWith("(killed") && way.inPlace)
                            << run << ": " << reported.toStdString();
                        EXPECT_EQ(after.left(16), QByteArray(16, '\0')) << run;
                        EXPECT_TRUE(aBackupHolds(oldBytes)) << run;
                    }
                    if (reported == "fired ok") {
                        EXPECT_EQ(after, newBytes) << run;
                    } else if (reported.startsWith("fired ")) {
                        EXPECT_EQ(after, before) << run << ": failed, " << reported.toStdString();
                        EXPECT_NE(action, FaultAction::Interrupted) << run << ": " << reported.toStdString();
                        EXPECT_NE(action, FaultAction::Short) << run << ": " << reported.toStdString();
                        // The message is the cause of the call that failed, not of one before it.
                        const QString cause =
                            action == FaultAction::NoSpace ? u"No space left on device"_s : u"Input/output error"_s;
                        EXPECT_TRUE(reported.startsWith("fired " + cause + ": " + target))
                            << run << ": " << reported.toStdString();
                    } else {
                        EXPECT_EQ(action, FaultAction::Kill) << run << ": " << reported.toStdString();
                    }
                    // The next save's preparation clears what this one left.
                    const QString next = inChild(way, [&] {
                        SafeFileWriter writer(target);
                        writer.open();
                        return writer.result().ok ? QStringLiteral("ok") : writer.result().message;
                    });
                    EXPECT_EQ(next, "ok") << run;
                    const QByteArray cleared = contents(target);
                    EXPECT_TRUE(cleared == before || cleared == newBytes) << run;
                    EXPECT_EQ(leftOver(),
                              after == QByteArray("(none)") && cleared == after ? QStringList() : expectedNames)
                        << run << ": " << reported.toStdString();
                }
            }
        }
    }
}

// A save killed while it wrote the file in place is undone before the file is next read, by the command line's
// verify as by the editor's Open: they read the old menu, not a file refused for its cleared header, and the backup
// is gone. Beside the file, and in the data folder when the file's folder takes no new file.
TEST_F(SaveFaults, AReaderPutsBackWhatASaveKilledInPlaceLeft)
{
    ZK4Menus_loadDefaultLibrary();
    const QByteArray oldMenu = writeToBytes(ZK4Images_defaultProductImages());
    const QByteArray program = QByteArrayLiteral(ZK4_CLI_PROGRAM);
    const std::pair<const char*, std::function<QString()>> readers[] = {
        {"verify",
         [&] {
             const QByteArray path = QFile::encodeName(target);
             const char* arguments[] = {program.constData(), "verify", path.constData(), nullptr};
             ::execv(program.constData(), const_cast<char* const*>(arguments));
             return QStringLiteral("(not run)");
         }},
        {"Open",
         [&] {
             MenuDocument document{QStringList()};
             return document.open(target) ? QString() : QStringLiteral("(not read)");
         }},
    };
    for (const Way& way : ways) {
        if (!way.inPlace || (way.asNobody && ::geteuid() != 0))
            continue;
        for (const auto& [readerName, read] : readers) {
            const std::string run = std::string(way.name) + ", " + readerName;
            // The first write in place that a kill leaves half done: the backup's write comes before it.
            bool halfDone = false;
            for (int nth = 1; nth <= 10 && !halfDone; ++nth) {
                prepare(way);
                put(target, oldMenu);
                const QString reported = inChild(way, [&] {
                    SystemCallFaults_arm(FaultCall::Pwrite, FaultAction::Kill, nth);
                    SafeFileWriter writer(target);
                    if (writer.open())
                        writer.commit(newBytes, 16);
                    return QStringLiteral("(not killed)");
                });
                ASSERT_TRUE(reported.startsWith("(killed")) << run << ": " << reported.toStdString();
                halfDone = contents(target) != oldMenu;
            }
            ASSERT_TRUE(halfDone) << run;
            ASSERT_TRUE(aBackupHolds(oldMenu)) << run;

            EXPECT_EQ(inChild(way, read), QString()) << run;
            EXPECT_TRUE(contents(target) == oldMenu) << run;
            EXPECT_FALSE(aBackupHolds(oldMenu)) << run;
            const QStringList names = way.linked ? QStringList{"link.cbr", "menu.cbr"} : QStringList{"menu.cbr"};
            EXPECT_EQ(leftOver(), names) << run;
        }
    }
}

// Putting a backup back is itself a write in place: cut short by a file size limit, it leaves a file the reader
// refuses and the backup kept, never the old header over the new records; the next read without the limit puts it
// back whole.
TEST_F(SaveFaults, APutBackCutShortLeavesTheHeaderClearedAndTheBackupKept)
{
    ZK4Menus_loadDefaultLibrary();
    const QByteArray oldMenu = writeToBytes(ZK4Images_defaultProductImages());
    const QByteArray program = QByteArrayLiteral(ZK4_CLI_PROGRAM);
    const QByteArray path = QFile::encodeName(target);
    const auto verify = [&] {
        const char* arguments[] = {program.constData(), "verify", path.constData(), nullptr};
        ::execv(program.constData(), const_cast<char* const*>(arguments));
        return QStringLiteral("(not run)");
    };
    const Way& hardLinked = ways[2];
    // Killed before the last write of the save, the header's: the new records are all on disk.
    bool recordsNew = false;
    for (int nth = 1; nth <= 10 && !recordsNew; ++nth) {
        prepare(hardLinked);
        put(target, oldMenu);
        inChild(hardLinked, [&] {
            SystemCallFaults_arm(FaultCall::Pwrite, FaultAction::Kill, nth);
            SafeFileWriter writer(target);
            if (writer.open())
                writer.commit(newBytes, 16);
            return QString();
        });
        const QByteArray after = contents(target);
        recordsNew = after.size() == newBytes.size() && after.left(16) == QByteArray(16, '\0') &&
                     after.mid(16) == newBytes.mid(16);
    }
    ASSERT_TRUE(recordsNew);

    const QByteArray dataFolder = QFile::encodeName(data);
    const QString limited = runInChild(
        [&] {
            qputenv("XDG_DATA_HOME", dataFolder);
            const rlimit half = {rlim_t(oldMenu.size() / 2), rlim_t(oldMenu.size() / 2)};
            return ::setrlimit(RLIMIT_FSIZE, &half) == 0;
        },
        verify);
    EXPECT_EQ(limited, "(child failed)");
    EXPECT_TRUE(contents(target).left(int(sizeof(LibraryHeader))) == QByteArray(sizeof(LibraryHeader), '\0'));
    EXPECT_TRUE(aBackupHolds(oldMenu));

    EXPECT_EQ(inChild(hardLinked, verify), QString());
    EXPECT_TRUE(contents(target) == oldMenu);
    EXPECT_FALSE(aBackupHolds(oldMenu));
}

} // namespace
