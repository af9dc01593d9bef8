/*
 * Fills a FileIdentity from a single stat call, which follows symlinks; when that call fails for
 * whatever reason, the identity stays unknown with its fields zero.
 */
#include "FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

FileIdentity FileIdentity::of(const QString& fileName)
{
    FileIdentity identity;
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return identity;
    identity.known = true;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNanoseconds = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return identity;
}
