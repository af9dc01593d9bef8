// The Edit menu: undo and redo of the document's history, each change shown again where it was made. The steps
// themselves are the document's: every change the views ask of it is one.

#include "GroupsView.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

UndoPlace frmMain::undoPlace() const
{
    const bool groupsView = !pnlMenuGroups->isHidden();
    return {groupsView ? UndoPlace::View::Groups : UndoPlace::View::Products, editing.currentProduct,
            pnlMenuGroups->currentGroup(), editing.currentInputLanguage};
}

namespace {

QString commandText(const QString& command, const QString& what)
{
    return what.isEmpty() ? command : command + u' ' + what;
}

} // namespace

void frmMain::showHistory()
{
    msiUndo->setText(commandText(QStringLiteral("&Undo"), document.undoText()));
    msiUndo->setEnabled(document.canUndo());
    msiRedo->setText(commandText(QStringLiteral("&Redo"), document.redoText()));
    msiRedo->setEnabled(document.canRedo());
}

void frmMain::msiUndo_Click()
{
    // The shortcut needs no menu: an editor still open commits first, as opening a menu makes it do.
    commitOpenEditors();
    if (const std::optional<UndoPlace> place = document.undo())
        showUndoPlace(*place);
}

void frmMain::msiRedo_Click()
{
    commitOpenEditors();
    if (const std::optional<UndoPlace> place = document.redo())
        showUndoPlace(*place);
}

void frmMain::showUndoPlace(const UndoPlace& place)
{
    editing.currentInputLanguage = place.language;
    if (place.view == UndoPlace::View::Products) {
        pnlMenuGroups->hide();
        cbInputLanguage->setCurrentIndex(place.language);
        editing.currentProduct = place.product;
        loadProductNames();
        loadSelectedProduct();
        dgvMenuItems->scrollToItem(dgvMenuItems->item(place.product, productNameColumn));
        pnlMenuProducts->show();
        // The list of what was undone takes the focus, so the keyboard goes on from there.
        dgvMenuItems->setFocus(Qt::OtherFocusReason);
        return;
    }
    pnlMenuProducts->hide();
    pnlMenuGroups->showGroup(place.language, place.group);
}
