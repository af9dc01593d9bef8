/*
 * Adds two menu items and runs each from its click to its closing message. Both commit open
 * editors first, then ask for a file and stop quietly if none is chosen. Export writes the current
 * menus directly, while import goes through the owner's hook and reports one of three outcomes:
 * refused names, another failure, or a count of changes.
 */
#include "NamesTableCommands.h"

#include "Library.h"
#include "NamesCsv.h"
#include "UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

const QString tableFilter = QStringLiteral("CSV Files (*.csv *.CSV);;All Files (*)");
const QString importCaption = QStringLiteral("Import Names");

} // namespace

// The window is the QObject parent and so deletes this object with itself; dialogs is kept by
// reference and has to stay alive as long as the menu items can be triggered.
NamesTableCommands::NamesTableCommands(QWidget& window, UserDialogs& dialogs, QMenu& fileMenu, NamesTableHooks hooks)
    : QObject(&window), window(window), dialogs(dialogs), hooks(std::move(hooks))
{
    msiExportNames = fileMenu.addAction(QStringLiteral("Export Na&mes…"));
    msiExportNames->setObjectName(QStringLiteral("msiExportNames"));
    msiImportNames = fileMenu.addAction(QStringLiteral("&Import Names…"));
    msiImportNames->setObjectName(QStringLiteral("msiImportNames"));
    connect(msiExportNames, &QAction::triggered, this, &NamesTableCommands::msiExportNames_Click);
    connect(msiImportNames, &QAction::triggered, this, &NamesTableCommands::msiImportNames_Click);
}

void NamesTableCommands::msiExportNames_Click()
{
    // Runs before the menus are read below, or a name still being typed would be missing from the
    // table.
    hooks.commitOpenEditors();
    const QString fileName =
        dialogs.saveFile(&window, QStringLiteral("Export Names"), tableFilter, QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    const FileSaveResult saved =
        ZK4NamesCsv_exportFile(fileName, *ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups());
    // A successful export says nothing; only a failure brings up a message.
    if (!saved.ok)
        dialogs.message(&window, saved.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
}

void NamesTableCommands::msiImportNames_Click()
{
    hooks.commitOpenEditors();
    const QString fileName = dialogs.openFile(&window, QStringLiteral("Import Names"), tableFilter);
    if (fileName.isEmpty())
        return;
    const NamesImportResult result = hooks.importNames(fileName);
    // Tested ahead of the general failure because only this case carries a list of cells, which
    // needs the scrolling report instead of a message box.
    if (result.failure == NamesImportFailure::Refused) {
        QStringList lines;
        for (const NamesRefusal& refusal : result.refused)
            lines.append(ZK4NamesCsv_refusalText(refusal));
        dialogs.report(&window,
                       QStringLiteral("Nothing was imported: the names below were refused. Correct them in %1 and "
                                      "import it again.")
                           .arg(QDir::toNativeSeparators(fileName)),
                       lines, importCaption);
    } else if (!result.ok) {
        dialogs.message(&window, result.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    } else {
        // Redrawn before the message opens, so the new names already stand behind it; with 0
        // changes the view is left alone and the text reads "0 names changed."
        if (result.changed > 0)
            hooks.showLibrary();
        dialogs.message(&window,
                        result.changed == 1 ? QStringLiteral("1 name changed.")
                                            : QStringLiteral("%1 names changed.").arg(result.changed),
                        importCaption, UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    }
}
