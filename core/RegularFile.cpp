#include "RegularFile.h"

#include "PosixFileCalls.h"
#include "SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int readLockWaitMilliseconds = 5000;
}

QString ZK4File_missingMessage(const QString& path)
{
    return QString::fromLocal8Bit(std::strerror(ENOENT)) + QStringLiteral(": ") +
           QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool ZK4File_existsButNotRegular(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

namespace {

Result<RegularFileOpen> notRegular(const QString& path)
{
    return Result<RegularFileOpen>::failedFor(ZK4File_notRegularMessage(path), ZK4File_notRegularCause(),
                                              RegularFileOpen::NotRegular);
}

Result<RegularFileOpen> failedWith(int error)
{
    return Result<RegularFileOpen>::failed(QString::fromLocal8Bit(std::strerror(error)), RegularFileOpen::Failed);
}

} // namespace

Result<RegularFileOpen> ZK4File_openRegularForReading(QFile& file)
{
    const QString path = file.fileName();
    if (ZK4File_existsButNotRegular(path))
        return notRegular(path);
    if (const FileSaveResult putBack = SafeFileWriter::putBackAfterKilledSave(path); !putBack.ok)
        return Result<RegularFileOpen>::from(putBack, RegularFileOpen::Failed);
    // The check above and the open are two steps: O_NONBLOCK keeps a FIFO put there in between from blocking
    // the open, and fstat then refuses it.
    const int fd = ZK4Posix_retried(
        [&] { return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0)
        return failedWith(errno);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return failedWith(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegular(path);
    }
    // A save writing the file in place holds the exclusive lock; the shared one waits for it to finish. One
    // held for long by something else fails the read rather than hang the window or show a half-written file.
    int lockError = 0;
    if (!ZK4Posix_lock(fd, LOCK_SH, readLockWaitMilliseconds, lockError)) {
        ::close(fd);
        return failedWith(lockError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Result<RegularFileOpen>::failed(file.errorString(), RegularFileOpen::Failed);
    }
    return Result<RegularFileOpen>::success();
}
