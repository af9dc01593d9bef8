#pragma once

// The menu files opened or saved last, newest first, kept in the user's settings between runs. This is the
// editor's one setting; it lives in QSettings under "zk4tabulo" (on Linux ~/.config/zk4tabulo/zk4tabulo.conf).

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

class RecentFiles
{
public:
    static constexpr int maximum = 8;

    RecentFiles();

    // The kept paths, newest first, at most maximum of them.
    QStringList files() const;
    // Puts fileName first: a path already kept moves up rather than showing twice, and the oldest drops off.
    void add(const QString& fileName);
    void remove(const QString& fileName);
    void clear();

private:
    void store(const QStringList& files);

    // Read once; a change reaches the disk when the event loop next runs (or when this goes), not while the file
    // that was opened is still being shown. None when the settings file is there but not a regular file: reading
    // a FIFO would hang the editor before it shows a window, so the list is then neither read nor kept.
    std::unique_ptr<QSettings> settings;
};
