#pragma once

// Where the editor looks for DefaultMenu.cbr, the library it starts from and falls back to.

#include <QString>
#include <QStringList>

// The executable's folder first, so a copy beside the program keeps working as it always has; then the
// application's data folders, the user's own (e.g. ~/.local/share/zk4tabulo) before the system's, because
// nobody can put a file beside an installed /usr/bin/zk4tabulo.
QStringList ZK4Menus_defaultMenuFolders();

// The first DefaultMenu.cbr among the folders that is a regular file; "" when there is none.
QString ZK4Menus_findDefaultMenu(const QStringList& folders);
