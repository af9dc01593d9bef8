// The Edit menu: undo and redo of every change that reached the working library or the product image list, each
// shown again where it was made. The steps themselves are taken at each commit point with an UndoStep.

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

UndoPlace frmMain::productPlace(int slot, int language) const
{
    return {UndoPlace::View::Products, slot, pnlMenuGroups->currentGroup(), language};
}

void frmMain::msiEdit_AboutToShow()
{
    msiUndo->setText(QStringLiteral("&Undo ") + history.undoText());
    msiUndo->setEnabled(history.canUndo());
    msiRedo->setText(QStringLiteral("&Redo ") + history.redoText());
    msiRedo->setEnabled(history.canRedo());
}

void frmMain::msiUndo_Click()
{
    // The shortcut needs no menu: an editor still open commits first, as opening a menu makes it do.
    commitOpenEditors();
    if (const std::optional<UndoPlace> place = history.undo(lstProductImages))
        showUndoPlace(*place);
}

void frmMain::msiRedo_Click()
{
    commitOpenEditors();
    if (const std::optional<UndoPlace> place = history.redo(lstProductImages))
        showUndoPlace(*place);
}

void frmMain::showUndoPlace(const UndoPlace& place)
{
    // Showing writes the flags back through their handlers; that is the restored state, not a change.
    const UndoHistory::Pause pause(history);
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
