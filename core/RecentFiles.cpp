#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString organization = QStringLiteral("zk4tabulo");
const QString application = QStringLiteral("zk4tabulo");
const QString key = QStringLiteral("recentFiles");

// One spelling per file, so that the same file reached by two relative paths is kept once.
QString canonical(const QString& fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles() : settings(organization, application) {}

QStringList RecentFiles::files() const
{
    return settings.value(key).toStringList().mid(0, maximum);
}

void RecentFiles::add(const QString& fileName)
{
    const QString path = canonical(fileName);
    QStringList kept = files();
    kept.removeAll(path);
    kept.prepend(path);
    store(kept.mid(0, maximum));
}

void RecentFiles::remove(const QString& fileName)
{
    QStringList kept = files();
    kept.removeAll(canonical(fileName));
    store(kept);
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QStringList& files)
{
    settings.setValue(key, files);
}
