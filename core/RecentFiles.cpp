#include "RecentFiles.h"

#include "RegularFile.h"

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

// The files QSettings reads for the editor's settings, wherever QSettings::setPath put them: a probe of a name no
// program uses (so it finds nothing to read) shows the folder.
bool settingsAreRegularFiles()
{
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zk4tabulo-probe"),
                          QStringLiteral("probe"));
    const QDir folder = QFileInfo(QFileInfo(probe.fileName()).path()).dir();
    return !ZK4File_existsButNotRegular(folder.filePath(organization + u'/' + application + QStringLiteral(".conf"))) &&
           !ZK4File_existsButNotRegular(folder.filePath(organization + QStringLiteral(".conf")));
}

} // namespace

RecentFiles::RecentFiles()
{
    if (settingsAreRegularFiles())
        settings = std::make_unique<QSettings>(organization, application);
}

QStringList RecentFiles::files() const
{
    return settings ? settings->value(key).toStringList().mid(0, maximum) : QStringList();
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
    if (settings)
        settings->setValue(key, files);
}
