#pragma once

// Opening a file puts it in the recent files: a benchmark keeps its settings in its own folder, never in those of
// whoever runs it.

#include <QSettings>
#include <QStandardPaths>
#include <QString>

inline void zk4bench_keepSettingsIn(const QString& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}
