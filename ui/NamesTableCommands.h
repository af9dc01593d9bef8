#pragma once

// File → "Export Names…" and "Import Names…": the working library's product and group names as a CSV table for
// translators, and back through the rules of the editor's name boxes. An import that refuses any name changes
// nothing and lists every refused cell.

#include "NamesCsv.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class UserDialogs;

struct NamesTableHooks
{
    // Commits whatever editor is open, so the table holds what the user sees.
    std::function<void()> commitOpenEditors;
    // Brings the names of a table file into the document, as one step of its history.
    std::function<NamesImportResult(const QString& fileName)> importNames;
    // Shows the working library again after it changed.
    std::function<void()> showLibrary;
};

class NamesTableCommands : public QObject
{
    Q_OBJECT

public:
    // Adds the two items to the end of fileMenu.
    NamesTableCommands(QWidget& window, UserDialogs& dialogs, QMenu& fileMenu, NamesTableHooks hooks);

    void msiExportNames_Click();
    void msiImportNames_Click();

private:
    QWidget& window;
    UserDialogs& dialogs;
    NamesTableHooks hooks;
    QAction* msiExportNames;
    QAction* msiImportNames;
};
