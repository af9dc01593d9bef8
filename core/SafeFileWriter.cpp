#include "SafeFileWriter.h"

#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Where a save through a symlink lands: the file at the end of the chain, so the link stays a link.
QString finalTarget(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool writeAll(int fd, const char* data, qsizetype size, off_t position, int& error)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(size), position);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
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
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, position);
        if (got < 0) {
            if (errno == EINTR)
                continue;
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
    if (::ftruncate(fd, off_t(size)) == 0)
        return true;
    error = errno;
    return false;
}

// Some file systems cannot sync; that is no reason to fail a save that is otherwise whole.
bool syncToDisk(int fd, int& error)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
    error = errno;
    return false;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

SafeFileWriter::SafeFileWriter(QString fileName) : fileName(std::move(fileName)) {}

SafeFileWriter::~SafeFileWriter()
{
    removeTemporaryFile();
    if (inPlaceFd >= 0)
        ::close(inPlaceFd);
}

bool SafeFileWriter::fail(int error)
{
    const QString text = systemText(error);
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName), text);
    return false;
}

void SafeFileWriter::removeTemporaryFile()
{
    if (temporaryFd < 0)
        return;
    ::close(temporaryFd);
    ::unlink(temporaryName.constData());
    temporaryFd = -1;
}

bool SafeFileWriter::open()
{
    target = QFile::encodeName(finalTarget(fileName));
    targetExists = ::stat(target.constData(), &old) == 0;
    if (!targetExists && errno != ENOENT)
        return fail(errno);
    if (targetExists && !S_ISREG(old.st_mode)) {
        outcome = FileSaveResult::failedFor(ZK4File_notRegularMessage(fileName), ZK4File_notRegularCause());
        return false;
    }
    if (targetExists && old.st_nlink > 1)
        return openInPlace(0);

    temporaryName = target + ".XXXXXX";
    temporaryFd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (temporaryFd < 0) {
        const int error = errno;
        return targetExists ? openInPlace(error) : fail(error);
    }
    if (!targetExists) {
        if (::fchmod(temporaryFd, newFileMode()) != 0) {
            const int error = errno;
            removeTemporaryFile();
            return fail(error);
        }
        return true;
    }
    // A rename would leave the file owned by whoever saves it; where the old owner cannot be kept, the file is
    // written in place and keeps it.
    if (::fchown(temporaryFd, old.st_uid, old.st_gid) != 0) {
        removeTemporaryFile();
        return openInPlace(0);
    }
    if (::fchmod(temporaryFd, old.st_mode & 07777) != 0) {
        const int error = errno;
        removeTemporaryFile();
        return fail(error);
    }
    return true;
}

bool SafeFileWriter::openInPlace(int firstError)
{
    // O_NONBLOCK and the fstat below: what was checked above may have been swapped for a FIFO since.
    const int fd = ::open(target.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(firstError ? firstError : errno);
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        outcome = FileSaveResult::failedFor(ZK4File_notRegularMessage(fileName), ZK4File_notRegularCause());
        return false;
    }
    int error = 0;
    if (!readAll(fd, oldContents, error)) {
        ::close(fd);
        return fail(error);
    }
    inPlaceFd = fd;
    return true;
}

bool SafeFileWriter::commit(const QByteArray& contents, qsizetype headerSize)
{
    return inPlace() ? writeInPlace(contents, headerSize) : replaceByRename(contents);
}

bool SafeFileWriter::replaceByRename(const QByteArray& contents)
{
    int error = 0;
    if (!writeAll(temporaryFd, contents.constData(), contents.size(), 0, error) || !syncToDisk(temporaryFd, error)) {
        removeTemporaryFile();
        return fail(error);
    }
    const int fd = temporaryFd;
    temporaryFd = -1;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 || ::rename(temporaryName.constData(), target.constData()) != 0) {
        error = errno;
        ::unlink(temporaryName.constData());
        return fail(error);
    }
    outcome = FileSaveResult::success();
    return true;
}

bool SafeFileWriter::writeInPlace(const QByteArray& contents, qsizetype headerSize)
{
    headerSize = std::min(headerSize, contents.size());
    const QByteArray clearedHeader(headerSize, '\0');
    int error = 0;
    const bool written =
        writeAll(inPlaceFd, clearedHeader.constData(), headerSize, 0, error) &&
        writeAll(inPlaceFd, contents.constData() + headerSize, contents.size() - headerSize, headerSize, error) &&
        truncateTo(inPlaceFd, contents.size(), error) && syncToDisk(inPlaceFd, error) &&
        writeAll(inPlaceFd, contents.constData(), headerSize, 0, error) && syncToDisk(inPlaceFd, error);
    if (written) {
        outcome = FileSaveResult::success();
        return true;
    }

    // Put the old bytes back and read them again: only what is on the disk counts as restored.
    int restoreError = 0;
    QByteArray readBack;
    const bool restored = writeAll(inPlaceFd, oldContents.constData(), oldContents.size(), 0, restoreError) &&
                          truncateTo(inPlaceFd, oldContents.size(), restoreError) &&
                          syncToDisk(inPlaceFd, restoreError) && readAll(inPlaceFd, readBack, restoreError) &&
                          readBack == oldContents;
    const QString text = systemText(error);
    const QString restoreNote =
        restored       ? QStringLiteral("The old content was put back.")
        : restoreError ? QStringLiteral("The old content could not be put back: %1.").arg(systemText(restoreError))
                       : QStringLiteral("The old content could not be put back.");
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName) + u'\n' +
                                            restoreNote,
                                        text + QStringLiteral(". ") + restoreNote);
    return false;
}
