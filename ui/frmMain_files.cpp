// The File menu and the closing of the window: the save prompt, the file dialogs, the order of the name
// completion and the write, and the file name in the title. Reading, writing and the default menu after New and a
// failed Open are the document's (core/MenuDocument).

#include "CustomTextBox.h"
#include "DecimalInput.h"
#include "DropAsCopy.h"
#include "GroupsView.h"
#include "Library.h"
#include "TimeInput.h"
#include "UserDialogs.h"
#include "frmMain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

namespace {

// The first local file of a drop whose name ends in .cbr, in any case; empty when there is none.
QString droppedMenuFile(const QMimeData* data)
{
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && url.fileName().endsWith(QStringLiteral(".cbr"), Qt::CaseInsensitive))
            return url.toLocalFile();
    }
    return QString();
}

const QString menuFileFilter = QStringLiteral("ZK4 CBR Files (*.cbr *.CBR)");

// Asked only when there is something to lose: the library differs from what was last read or written. Otherwise
// the answer is No, and the command goes on as it would after one.
UserDialogs::Answer askToSave(UserDialogs& dialogs, QWidget* parent, const MenuDocument& document)
{
    if (!document.differsFromFile())
        return UserDialogs::Answer::No;
    return dialogs.message(parent, QStringLiteral("Save menu file?"), QStringLiteral("Save..."),
                           UserDialogs::Icon::None, UserDialogs::Buttons::YesNoCancel);
}

// The text after the last separator of either kind; the whole path when it has none.
QString fileNamePart(const QString& path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

} // namespace

void frmMain::msiNew_Click()
{
    newMenuFile();
}

void frmMain::msiOpen_Click()
{
    openMenuFile();
}

void frmMain::msiSave_Click()
{
    saveMenuFile();
}

void frmMain::msiSaveAs_Click()
{
    saveAsNewMenuFile();
}

void frmMain::msiExit_Click()
{
    // The window is the application: closing it runs the closing step, and the application ends with it.
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(frmMain_FormClosing());
}

bool frmMain::frmMain_FormClosing()
{
    bool closing = true;
    if (pnlMenuProducts->isVisible()) {
        // Each editor still open commits as if it lost the focus; one that refuses its value keeps the window
        // open and stays open itself, and the others are still taken.
        const auto commit = [this, &closing](QWidget* editor) {
            if (!editor->isVisible())
                return;
            if (readUserInput(editor))
                editor->hide();
            else
                closing = false;
        };
        // The spinners take over the text typed into them first, as their leave handlers do.
        if (dtpTimeInput->isVisible())
            dtpTimeInput->interpretText();
        commit(dtpTimeInput);
        if (nudDecimalInput->isVisible())
            nudDecimalInput->interpretText();
        commit(nudDecimalInput);
        commit(txtNameInput);
    } else if (!pnlMenuGroups->commitGroupName()) {
        closing = false;
    }
    repaint();
    if (!closing)
        return false;
    switch (askToSave(dialogs, this, document)) {
    case UserDialogs::Answer::Yes:
        return saveMenuFile();
    case UserDialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::newMenuFile()
{
    const UserDialogs::Answer answer = askToSave(dialogs, this, document);
    if (answer == UserDialogs::Answer::Cancel)
        return;
    // Asked before the name completion of Save, so that a group without a name stops New with nothing changed.
    if (answer == UserDialogs::Answer::Yes && (isAnyGroupNameEmpty() || !saveMenuFile()))
        return;
    document.loadDefaultMenu();
}

bool frmMain::openMenuFile()
{
    if (!askToSaveFirst())
        return false;
    const QString fileName = dialogs.openFile(this, QString(), menuFileFilter);
    if (fileName.isEmpty())
        return false;
    return openNamedMenuFile(fileName);
}

bool frmMain::askToSaveFirst()
{
    const UserDialogs::Answer answer = askToSave(dialogs, this, document);
    if (answer == UserDialogs::Answer::Cancel)
        return false;
    return answer != UserDialogs::Answer::Yes || saveMenuFile();
}

bool frmMain::openChosenMenuFile(const QString& fileName)
{
    // Nothing moves the focus here, so an open editor commits directly, as it would before a menu command.
    commitOpenEditors();
    return askToSaveFirst() && openNamedMenuFile(fileName);
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedMenuFile(event->mimeData()).isEmpty())
        acceptAsCopy(*event);
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QString fileName = droppedMenuFile(event->mimeData());
    if (fileName.isEmpty() || !acceptAsCopy(*event))
        return;
    // The source waits for the answer until this returns, so the save prompt and the open come after it.
    QMetaObject::invokeMethod(
        this, [this, fileName] { openChosenMenuFile(fileName); }, Qt::QueuedConnection);
}

bool frmMain::openNamedMenuFile(const QString& fileName)
{
    const bool opened = document.open(fileName);
    if (opened)
        recentFiles.add(fileName);
    return opened;
}

bool frmMain::saveMenuFile()
{
    document.completeProductNames(undoPlace());
    if (!document.fileName().isEmpty())
        return writeMenuFile(document.fileName(), false);
    return saveAsNewMenuFile();
}

bool frmMain::saveAsNewMenuFile()
{
    bool saved = false;
    if (!isAnyGroupNameEmpty()) {
        const QString fileName = dialogs.saveFile(this, QString(), menuFileFilter, QStringLiteral("cbr"));
        saved = !fileName.isEmpty() && writeMenuFile(fileName, true);
    }
    // After the write and on every path: the file holds the names as they were, the next save the completed ones.
    document.completeProductNames(undoPlace());
    return saved;
}

bool frmMain::isAnyGroupNameEmpty()
{
    const int group = document.firstUnnamedGroup(editing.currentInputLanguage);
    if (group == 0)
        return false;
    dialogs.message(this, QStringLiteral("Can not save file. Group %1 name is empty!").arg(group),
                    QStringLiteral("Warning..."), UserDialogs::Icon::Warning, UserDialogs::Buttons::Ok);
    return true;
}

bool frmMain::writeMenuFile(const QString& fileName, bool rename)
{
    if (isAnyGroupNameEmpty())
        return false;
    // Save writes back to the file it has; another program's save to it since would be lost without a word.
    if (!rename && document.fileChangedElsewhere() &&
        dialogs.message(this,
                        QStringLiteral("%1 was changed by another program since it was opened or saved here.\n"
                                       "Save over those changes?")
                            .arg(QDir::toNativeSeparators(fileName)),
                        QStringLiteral("Save..."), UserDialogs::Icon::Warning,
                        UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
        return false;
    const MenuWriteResult result = document.write(fileName, rename);
    if (result.ok) {
        recentFiles.add(fileName);
        showUnsavedChanges();
    } else
        dialogs.message(this, result.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    return result.ok;
}

void frmMain::showMenuFileName()
{
    // "[*]" is where the desktop's mark of unsaved changes goes, after the title's own text.
    setWindowTitle(QStringLiteral("ZK4 Tabulo - ") + fileNamePart(document.fileName()) + QStringLiteral("[*]"));
}

void frmMain::showUnsavedChanges()
{
    setWindowModified(document.differsFromFile());
}

void frmMain::showLoadedMenu()
{
    // The language first, so that the language box's handler finds nothing to do.
    editing.currentInputLanguage = ZK4_START_LANGUAGE;
    cbInputLanguage->setCurrentIndex(ZK4_START_LANGUAGE);
    editing.currentProduct = 0;
    dgvMenuItems->scrollToTop();
    loadProductNames();
    loadSelectedProduct();
    pnlMenuGroups->hide();
    pnlMenuProducts->show();
}
