#include "DefaultMenuLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QStringList ZK4Menus_defaultMenuFolders()
{
    return QStringList{QCoreApplication::applicationDirPath()} +
           QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
}

QString ZK4Menus_findDefaultMenu(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString fileName = QDir(folder).filePath(QStringLiteral("DefaultMenu.cbr"));
        // Only a regular file: a folder or a FIFO of that name would fail or block the start.
        if (QFileInfo(fileName).isFile())
            return fileName;
    }
    return {};
}
