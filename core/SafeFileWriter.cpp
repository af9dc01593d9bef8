#include "SafeFileWriter.h"

#include "PosixFileCalls.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char temporaryMark[] = ".zk4-save-";
constexpr char backupMark[] = ".zk4-backup-";
constexpr int randomLength = 6;
constexpr int lockWaitMilliseconds = 10000;
// What a backup is put back with its first bytes cleared until the rest is on disk: a backup does not record how
// long a header its save cleared, and none is longer than this.
constexpr qsizetype putBackHeaderSize = 4096;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool folderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// ".NAME" and mark, NAME cut at a character boundary where the whole name would not fit in a file name.
QByteArray namePrefix(const QByteArray& name, const QByteArray& mark)
{
    const qsizetype room = NAME_MAX - 1 - mark.size() - randomLength;
    qsizetype keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (uchar(name[keep]) & 0xC0) == 0x80)
        --keep;
    return '.' + name.left(keep) + mark;
}

bool isRandomPart(QByteArrayView part)
{
    return part.size() == randomLength &&
           std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(uchar(c)); });
}

// Creates prefix and six random letters in folder, readable by its owner only until it gets its final mode.
int createUnique(int folder, const QByteArray& prefix, QByteArray& name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < randomLength; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ZK4Posix_retried([&] {
            return ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, qsizetype size, off_t position, int& error)
{
    while (size > 0) {
        const ssize_t written = ZK4Posix_retried([&] { return ::pwrite(fd, data, size_t(size), position); });
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        size -= written;
        position += written;
    }
    return true;
}

bool readAll(int fd, QByteArray& contents, int& error)
{
    contents.clear();
    char chunk[65536];
    for (off_t position = 0;;) {
        const ssize_t got = ZK4Posix_retried([&] { return ::pread(fd, chunk, sizeof chunk, position); });
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0)
            return true;
        contents.append(chunk, got);
        position += got;
    }
}

bool truncateTo(int fd, qsizetype size, int& error)
{
    if (ZK4Posix_retried([&] { return ::ftruncate(fd, off_t(size)); }) == 0)
        return true;
    error = errno;
    return false;
}

// Some file systems cannot sync; that is no reason to fail a save that is otherwise whole.
bool syncToDisk(int fd, int& error)
{
    if (ZK4Posix_retried([&] { return ::fsync(fd); }) == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
    error = errno;
    return false;
}

// An interrupted close has closed the file all the same (Linux); calling it again could close another one.
bool closeFile(int fd, int& error)
{
    if (::close(fd) == 0 || errno == EINTR)
        return true;
    error = errno;
    return false;
}

// Makes a rename or an unlink in folder last; the save is whole without it, so a failure is no failure of the save.
void syncFolder(int folder)
{
    const int fd = ZK4Posix_retried([&] { return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return;
    ZK4Posix_retried([&] { return ::fsync(fd); });
    ::close(fd);
}

bool writeWholeFile(int fd, const QByteArray& contents, int& error)
{
    return writeAll(fd, contents.constData(), contents.size(), 0, error) && syncToDisk(fd, error);
}

// Writes contents over a file that readers may open: the first headerSize bytes are cleared first and written last,
// so a write cut short leaves a file whose reader refuses it, never a header over records it does not describe.
bool writeHeaderLast(int fd, const QByteArray& contents, qsizetype headerSize, int& error)
{
    headerSize = std::min(headerSize, contents.size());
    const QByteArray clearedHeader(headerSize, '\0');
    return writeAll(fd, clearedHeader.constData(), headerSize, 0, error) &&
           writeAll(fd, contents.constData() + headerSize, contents.size() - headerSize, headerSize, error) &&
           truncateTo(fd, contents.size(), error) && syncToDisk(fd, error) &&
           writeAll(fd, contents.constData(), headerSize, 0, error) && syncToDisk(fd, error);
}

// Gives to a new file the extended attributes of the old one, the ACL among them; the ACL also sets the group
// bits of the mode to its mask, as they were. Gives the errno of the call that failed, or 0.
int copyAttributes(int from, int to)
{
    QByteArray names;
    for (;;) {
        const ssize_t size = ZK4Posix_retried([&] { return ::flistxattr(from, nullptr, 0); });
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        names.resize(size);
        const ssize_t got = ZK4Posix_retried([&] { return ::flistxattr(from, names.data(), size_t(names.size())); });
        if (got >= 0) {
            names.resize(got);
            break;
        }
        if (errno != ERANGE)
            return errno;
    }
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        for (;;) {
            const ssize_t size = ZK4Posix_retried([&] { return ::fgetxattr(from, name.constData(), nullptr, 0); });
            if (size < 0)
                return errno;
            value.resize(size);
            const ssize_t got = ZK4Posix_retried(
                [&] { return ::fgetxattr(from, name.constData(), value.data(), size_t(value.size())); });
            if (got >= 0) {
                value.resize(got);
                break;
            }
            if (errno != ERANGE)
                return errno;
        }
        if (ZK4Posix_retried(
                [&] { return ::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0); }) != 0)
            return errno;
    }
    return 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString shownPath(const QByteArray& folder, const QByteArray& name)
{
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(folder + '/' + name)).absoluteFilePath());
}

// Where a save through a symlink lands: the file at the end of the chain, so the link stays a link. A relative
// link is read against the folder holding it and the text is never cleaned, so ".." after a symlinked folder
// means what the kernel makes of it.
bool finalTarget(QByteArray path, bool follow, QByteArray& folder, QByteArray& name, int& error)
{
    for (int hops = 0; hops <= 40; ++hops) {
        const qsizetype slash = path.lastIndexOf('/');
        folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        name = path.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..") {
            error = EISDIR;
            return false;
        }
        if (!follow)
            return true;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), link, sizeof link);
        if (length < 0) {
            // Not a link, or nothing there yet: opening the folder tells what is missing.
            if (errno == EINVAL || errno == ENOENT)
                return true;
            error = errno;
            return false;
        }
        if (size_t(length) == sizeof link) {
            error = ENAMETOOLONG;
            return false;
        }
        const QByteArray text(link, length);
        path = text.startsWith('/') ? text : folder + '/' + text;
    }
    error = ELOOP;
    return false;
}

template <typename Visit> void forEachEntry(int folder, Visit visit)
{
    const int fd = ZK4Posix_retried([&] { return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(entries))
        visit(QByteArray(entry->d_name));
    ::closedir(entries);
}

// The names in a folder that hold a backup's mark. A reader looks for a backup of its file before each read, and a
// program reading thousands of files of one folder listed the whole folder for every one of them: a listing is kept
// and used again while the folder's change time stays what it was when it was taken. Every entry made, removed or
// renamed sets that time to the clock's present, and no call sets it to anything else; a listing is kept only where
// that time was already seconds in the past, so a change made after the listing never carries the same time, on a
// file system with the coarsest timestamps too.
QList<QByteArray> backupNamesIn(int folder)
{
    struct Listing
    {
        dev_t device;
        ino_t inode;
        timespec changed;
        QList<QByteArray> names;
    };
    constexpr int keptListings = 32;
    constexpr time_t settledSeconds = 2;
    static QMutex mutex;
    static QList<Listing> listings;

    struct stat status;
    const bool known = ::fstat(folder, &status) == 0;
    const auto same = [&](const Listing& listing) {
        return listing.device == status.st_dev && listing.inode == status.st_ino &&
               listing.changed.tv_sec == status.st_ctim.tv_sec && listing.changed.tv_nsec == status.st_ctim.tv_nsec;
    };
    QMutexLocker lock(&mutex);
    if (known)
        if (const auto kept = std::find_if(listings.cbegin(), listings.cend(), same); kept != listings.cend())
            return kept->names;
    QList<QByteArray> names;
    forEachEntry(folder, [&](const QByteArray& entry) {
        if (entry.contains(backupMark))
            names.append(entry);
    });
    timespec now;
    if (known && ::clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec - status.st_ctim.tv_sec > settledSeconds) {
        listings.removeIf(
            [&](const Listing& listing) { return listing.device == status.st_dev && listing.inode == status.st_ino; });
        if (listings.size() == keptListings)
            listings.removeFirst();
        listings.append({status.st_dev, status.st_ino, status.st_ctim, names});
    }
    return names;
}

bool isOwnFile(int folder, const QByteArray& name)
{
    struct stat status;
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == ::geteuid();
}

bool hasForm(const QByteArray& name, const QByteArray& prefix)
{
    return name.startsWith(prefix) && isRandomPart(QByteArrayView(name).sliced(prefix.size()));
}

// In nanoseconds, 0 where the file system keeps none.
quint64 birthTime(int at, const char* path, int flags)
{
    struct statx birth;
    if (::statx(at, path, flags, STATX_BTIME, &birth) == 0 && (birth.stx_mask & STATX_BTIME))
        return quint64(birth.stx_btime.tv_sec) * 1000000000 + birth.stx_btime.tv_nsec;
    return 0;
}

} // namespace

void ZK4File_keepRunningPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

class SafeFileWriter::Save
{
public:
    Save(const QString& fileName, bool replaceLink, FileSaveResult& outcome)
        : fileName(fileName), replaceLink(replaceLink), outcome(outcome)
    {
    }
    ~Save()
    {
        removeTemporary();
        for (const int fd : {backupFolder, target, folder})
            if (fd >= 0)
                ::close(fd);
    }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    bool open();
    bool putBackAfterKilledSave();
    bool commit(const QByteArray& contents, qsizetype headerSize)
    {
        return inPlace ? writeInPlace(contents, headerSize) : replaceByRename(contents);
    }

private:
    enum class Found
    {
        Target,
        Nothing,
        NotRegular,
        Failed
    };

    bool exists() const { return target >= 0; }
    bool openFolder(int& error);
    Found openAndLock(int& error);
    bool hasBackup();
    bool cleanUpAfterKilledSaves();
    bool putBack(int folder, const QByteArray& folderPath, const QByteArray& backupName);
    bool openInPlace();
    bool replaceByRename(const QByteArray& contents);
    bool makeBackup(const QByteArray& oldContents, int& error);
    void removeBackup();
    bool writeInPlace(const QByteArray& contents, qsizetype headerSize);
    int openBackupFolder(bool create);
    void removeTemporary();
    bool fail(int error);
    bool failAndRemoveTemporary(int error);
    bool failWithNote(int error, const QString& note);

    // The backups carry the file's device, inode and, where the file system keeps it, its birth time: only a
    // backup of this very file is ever put back, not one of a file deleted since whose inode a new file took.
    QByteArray identity() const
    {
        return QByteArray::number(quint64(old.st_dev), 16) + '-' + QByteArray::number(quint64(old.st_ino), 16) + '-' +
               QByteArray::number(born, 16) + '-';
    }
    QByteArray backupPrefix() const { return namePrefix(name, backupMark + identity()); }

    const QString& fileName;
    const bool replaceLink;
    FileSaveResult& outcome;
    QByteArray folderPath; // the folder of the file a chain of symlinks ends at
    QByteArray name;       // that file's name in it
    int folder = -1;
    bool folderReadable = false;
    int target = -1; // the file there, opened to write and locked
    bool targetReadable = false;
    struct stat old = {};
    quint64 born = 0; // birth time in nanoseconds, 0 where unknown
    bool inPlace = false;
    QByteArray temporaryName;
    int temporary = -1;
    QByteArray backupFolderPath;
    int backupFolder = -1;
    QByteArray backupName;
    bool backupInDataFolder = false;
};

SafeFileWriter::SafeFileWriter(QString fileName, LinkAtTarget link) : fileName(std::move(fileName)), link(link) {}

SafeFileWriter::~SafeFileWriter() = default;

bool SafeFileWriter::open()
{
    ZK4File_keepRunningPastFileSizeLimit();
    save = std::make_unique<Save>(fileName, link == LinkAtTarget::Replace, outcome);
    return save->open();
}

bool SafeFileWriter::commit(const QByteArray& contents, qsizetype headerSize)
{
    return save && outcome.ok && save->commit(contents, headerSize);
}

bool SafeFileWriter::Save::fail(int error)
{
    const QString text = systemText(error);
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName), text);
    return false;
}

bool SafeFileWriter::Save::failWithNote(int error, const QString& note)
{
    const QString text = systemText(error);
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName) + u'\n' + note,
                                        text + QStringLiteral(". ") + note);
    return false;
}

void SafeFileWriter::Save::removeTemporary()
{
    if (temporary < 0)
        return;
    ::close(temporary);
    ::unlinkat(folder, temporaryName.constData(), 0);
    temporary = -1;
}

bool SafeFileWriter::Save::failAndRemoveTemporary(int error)
{
    removeTemporary();
    return fail(error);
}

FileSaveResult SafeFileWriter::putBackAfterKilledSave(const QString& fileName)
{
    ZK4File_keepRunningPastFileSizeLimit();
    FileSaveResult outcome = FileSaveResult::success();
    Save(fileName, false, outcome).putBackAfterKilledSave();
    return outcome;
}

// The folder of the file a chain of symlinks ends at, opened to list it where the user may.
bool SafeFileWriter::Save::openFolder(int& error)
{
    if (!finalTarget(QFile::encodeName(fileName), !replaceLink, folderPath, name, error))
        return false;
    folder = ZK4Posix_retried([&] { return ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    folderReadable = folder >= 0;
    if (folder < 0 && errno == EACCES)
        folder = ZK4Posix_retried([&] { return ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    error = errno;
    return folder >= 0;
}

bool SafeFileWriter::Save::open()
{
    int error = 0;
    if (!openFolder(error))
        return fail(error);

    switch (openAndLock(error)) {
    case Found::NotRegular:
        outcome = FileSaveResult::failedFor(ZK4File_notRegularMessage(fileName), ZK4File_notRegularCause());
        return false;
    case Found::Failed:
        return fail(error);
    case Found::Target:
        if (!cleanUpAfterKilledSaves())
            return false;
        break;
    case Found::Nothing:
        if (folderReadable)
            cleanUpAfterKilledSaves();
        break;
    }
    if (exists() && old.st_nlink > 1)
        return openInPlace();

    temporary = createUnique(folder, namePrefix(name, temporaryMark), temporaryName);
    if (temporary < 0) {
        const int createError = errno;
        return exists() && folderRefusesNewFiles(createError) ? openInPlace() : fail(createError);
    }
    if (!exists()) {
        if (ZK4Posix_retried([&] { return ::fchmod(temporary, newFileMode()); }) != 0)
            return failAndRemoveTemporary(errno);
        outcome = FileSaveResult::success();
        return true;
    }
    // A rename would leave the file owned by whoever saves it, without what cannot be copied: there the file is
    // written in place and keeps both.
    if (ZK4Posix_retried([&] { return ::fchown(temporary, old.st_uid, old.st_gid); }) != 0) {
        if (errno != EPERM)
            return failAndRemoveTemporary(errno);
        removeTemporary();
        return openInPlace();
    }
    if (ZK4Posix_retried([&] { return ::fchmod(temporary, old.st_mode & 07777); }) != 0)
        return failAndRemoveTemporary(errno);
    if (const int copyError = copyAttributes(target, temporary)) {
        if (copyError != EPERM && copyError != ENOTSUP && copyError != EACCES)
            return failAndRemoveTemporary(copyError);
        removeTemporary();
        return openInPlace();
    }
    outcome = FileSaveResult::success();
    return true;
}

// Opens and locks the file, or, where there is none yet, locks its folder; a file swapped for another while the
// lock was awaited is opened again.
SafeFileWriter::Save::Found SafeFileWriter::Save::openAndLock(int& error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        error = 0;
        struct stat named;
        // What there is to replace: nothing, or a link that is to be replaced rather than followed.
        const auto absent = [&] {
            if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0)
                return replaceLink && S_ISLNK(named.st_mode);
            return errno == ENOENT || (error = errno, false);
        };
        if (absent()) {
            if (!folderReadable)
                return Found::Nothing;
            if (!ZK4Posix_lock(folder, LOCK_EX, lockWaitMilliseconds, error))
                return Found::Failed;
            if (absent())
                return Found::Nothing;
            ::flock(folder, LOCK_UN);
            continue;
        }
        if (error)
            return Found::Failed;
        if (!S_ISREG(named.st_mode))
            return Found::NotRegular;
        // Opening it to write is the permission check a shell's redirect makes; O_NONBLOCK, O_NOFOLLOW and the
        // fstat below catch a FIFO or a link put there since.
        const int flags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
        targetReadable = true;
        int fd = ZK4Posix_retried([&] { return ::openat(folder, name.constData(), O_RDWR | flags); });
        if (fd < 0 && errno == EACCES) {
            targetReadable = false;
            fd = ZK4Posix_retried([&] { return ::openat(folder, name.constData(), O_WRONLY | flags); });
        }
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            if (errno == ELOOP)
                return Found::NotRegular;
            error = errno;
            return Found::Failed;
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0) {
            error = errno;
            ::close(fd);
            return Found::Failed;
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Found::NotRegular;
        }
        if (!ZK4Posix_lock(fd, LOCK_EX, lockWaitMilliseconds, error)) {
            ::close(fd);
            return Found::Failed;
        }
        if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino && ::fstat(fd, &old) == 0) {
            born = birthTime(fd, "", AT_EMPTY_PATH);
            target = fd;
            return Found::Target;
        }
        ::close(fd);
    }
    error = EAGAIN;
    return Found::Failed;
}

// Whether a backup of the file as it is now lies where a save puts them: only a listing, no lock and no write.
bool SafeFileWriter::Save::hasBackup()
{
    if (::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode))
        return false;
    born = birthTime(folder, name.constData(), AT_SYMLINK_NOFOLLOW);
    const QByteArray backups = backupPrefix();
    bool found = false;
    const auto look = [&](int in) {
        const QList<QByteArray> names = backupNamesIn(in);
        found = std::any_of(names.begin(), names.end(),
                            [&](const QByteArray& entry) { return hasForm(entry, backups) && isOwnFile(in, entry); });
    };
    look(folder);
    const int dataFolder = found ? -1 : openBackupFolder(false);
    if (dataFolder >= 0)
        look(dataFolder);
    return found;
}

// What the next save would put back, put back before the file is read, so that a reader sees the old contents
// rather than a file refused for its cleared header. Reading does not fail for want of the lock or of the right to
// write: a backup that cannot be put back is then left for a save to try again. One that was found and could not be
// written back is told, with where it is kept.
bool SafeFileWriter::Save::putBackAfterKilledSave()
{
    int error = 0;
    if (!openFolder(error) || !hasBackup() || openAndLock(error) != Found::Target)
        return true;
    return cleanUpAfterKilledSaves();
}

// The user's own folder for the backups of files whose folder takes no new file; -1 with errno when it cannot be
// made or opened.
int SafeFileWriter::Save::openBackupFolder(bool create)
{
    if (backupFolder >= 0)
        return backupFolder;
    const QString folderName =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zk4tabulo/backups");
    if (create)
        QDir().mkpath(folderName);
    backupFolderPath = QFile::encodeName(folderName);
    backupFolder =
        ZK4Posix_retried([&] { return ::open(backupFolderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    return backupFolder;
}

// Under the lock (on the file, or on its folder while there is none) no other save of this file by these programs
// is under way, so whatever is left of one is stale: its temporary files are removed, and a backup of this very
// file is put back, as the save that made it never finished. Only the user's own files of the exact names these
// programs give are touched.
bool SafeFileWriter::Save::cleanUpAfterKilledSaves()
{
    const QByteArray temporaries = namePrefix(name, temporaryMark);
    const QByteArray backupTemporaries = namePrefix(name, temporaryMark + identity());
    const QByteArray backups = backupPrefix();
    const auto clean = [&](int in, const QByteArray& inPath, bool withTemporaries) {
        QList<QByteArray> found;
        forEachEntry(in, [&](const QByteArray& entry) {
            if (!isOwnFile(in, entry))
                return;
            if ((withTemporaries && hasForm(entry, temporaries)) || hasForm(entry, backupTemporaries))
                ::unlinkat(in, entry.constData(), 0);
            else if (hasForm(entry, backups))
                found.append(entry);
        });
        return std::all_of(found.begin(), found.end(),
                           [&](const QByteArray& backup) { return putBack(in, inPath, backup); });
    };
    if (!clean(folder, folderPath, true))
        return false;
    // A file that is not there has no backup to put back.
    if (!exists())
        return true;
    const int dataFolder = openBackupFolder(false);
    return dataFolder < 0 || clean(dataFolder, backupFolderPath, false);
}

bool SafeFileWriter::Save::putBack(int in, const QByteArray& inPath, const QByteArray& backup)
{
    int error = 0;
    QByteArray contents;
    const int fd =
        ZK4Posix_retried([&] { return ::openat(in, backup.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0)
        error = errno;
    const bool read = fd >= 0 && readAll(fd, contents, error);
    if (fd >= 0)
        ::close(fd);
    if (read && writeHeaderLast(target, contents, putBackHeaderSize, error)) {
        ::unlinkat(in, backup.constData(), 0);
        syncFolder(in);
        return true;
    }
    return failWithNote(error, QStringLiteral("An earlier save was cut short, and its backup could not be put back: "
                                              "the old content is kept in %1.")
                                   .arg(shownPath(inPath, backup)));
}

bool SafeFileWriter::Save::openInPlace()
{
    // The old bytes go to a backup first, which needs them read.
    if (!targetReadable)
        return fail(EACCES);
    inPlace = true;
    outcome = FileSaveResult::success();
    return true;
}

bool SafeFileWriter::Save::replaceByRename(const QByteArray& contents)
{
    int error = 0;
    if (!writeWholeFile(temporary, contents, error))
        return failAndRemoveTemporary(error);
    // Some file systems report a failed write only when the file is closed.
    const bool closed = closeFile(std::exchange(temporary, -1), error);
    if (!closed || ZK4Posix_retried(
                       [&] { return ::renameat(folder, temporaryName.constData(), folder, name.constData()); }) != 0) {
        if (closed)
            error = errno;
        ::unlinkat(folder, temporaryName.constData(), 0);
        return fail(error);
    }
    syncFolder(folder);
    outcome = FileSaveResult::success();
    return true;
}

// Puts the old contents in a file of their own, synced, and named as a backup only once whole: beside the target
// where its folder takes a new file, else in the user's data folder.
bool SafeFileWriter::Save::makeBackup(const QByteArray& oldContents, int& error)
{
    int in = folder;
    QByteArray made;
    int fd = createUnique(in, namePrefix(name, temporaryMark + identity()), made);
    if (fd < 0 && folderRefusesNewFiles(errno)) {
        in = openBackupFolder(true);
        if (in < 0) {
            error = errno;
            return false;
        }
        fd = createUnique(in, namePrefix(name, temporaryMark + identity()), made);
    }
    if (fd < 0) {
        error = errno;
        return false;
    }
    const QByteArray backup = backupPrefix() + made.right(randomLength);
    const bool written = writeWholeFile(fd, oldContents, error);
    const bool closed = written ? closeFile(fd, error) : (::close(fd), false);
    if (!closed || ZK4Posix_retried([&] { return ::renameat(in, made.constData(), in, backup.constData()); }) != 0) {
        if (closed)
            error = errno;
        ::unlinkat(in, made.constData(), 0);
        return false;
    }
    syncFolder(in);
    backupName = backup;
    backupInDataFolder = in != folder;
    return true;
}

void SafeFileWriter::Save::removeBackup()
{
    const int in = backupInDataFolder ? backupFolder : folder;
    ::unlinkat(in, backupName.constData(), 0);
    syncFolder(in);
}

bool SafeFileWriter::Save::writeInPlace(const QByteArray& contents, qsizetype headerSize)
{
    int error = 0;
    QByteArray oldContents;
    if (!readAll(target, oldContents, error))
        return fail(error);
    if (!makeBackup(oldContents, error))
        return failWithNote(error, QStringLiteral("The file was left as it was: no backup of it could be made."));

    if (writeHeaderLast(target, contents, headerSize, error)) {
        removeBackup();
        outcome = FileSaveResult::success();
        return true;
    }

    // Put the old bytes back and read them again: only what is on the disk counts as restored.
    int restoreError = 0;
    QByteArray readBack;
    const bool restored = writeHeaderLast(target, oldContents, headerSize, restoreError) &&
                          readAll(target, readBack, restoreError) && readBack == oldContents;
    if (restored) {
        removeBackup();
        return failWithNote(error, QStringLiteral("The old content was put back."));
    }
    const QString kept = shownPath(backupInDataFolder ? backupFolderPath : folderPath, backupName);
    return failWithNote(
        error, restoreError ? QStringLiteral("The old content could not be put back: %1. It is kept in %2.")
                                  .arg(systemText(restoreError), kept)
                            : QStringLiteral("The old content could not be put back. It is kept in %1.").arg(kept));
}
