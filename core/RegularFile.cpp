#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString ZK4File_notRegularCause()
{
    return QStringLiteral("not a regular file");
}

QString ZK4File_notRegularMessage(const QString& path)
{
    return path + QStringLiteral(": ") + ZK4File_notRegularCause();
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

RegularFileOpen ZK4File_openRegularForReading(QFile& file, QString& error)
{
    const QString path = file.fileName();
    if (ZK4File_existsButNotRegular(path)) {
        error = ZK4File_notRegularMessage(path);
        return RegularFileOpen::NotRegular;
    }
    // The check above and the open are two steps: O_NONBLOCK keeps a FIFO put there in between from blocking
    // the open, and fstat then refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return RegularFileOpen::Failed;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = ZK4File_notRegularMessage(path);
        return RegularFileOpen::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return RegularFileOpen::Failed;
    }
    return RegularFileOpen::Opened;
}
