/*
 * Lets the user pick a picture for the current product or edit the picture list, through one
 * dialog class opened in two modes.
 */
#include "Library.h"
#include "ProductPicture.h"
#include "frmImageList.h"
#include "frmMain.h"

#include <QLabel>
#include <QPixmap>

void frmMain::pbProductImage_Click()
{
    selectProductImage();
}

void frmMain::btnImageList_Click()
{
    editImageList();
}

void frmMain::selectProductImage()
{
    frmImageList dialog(true, document, dialogs, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int k = dialog.selectedIndex();
    // An index outside the list, such as -1, leaves the product unchanged.
    if (k < 0 || k >= document.images().size())
        return;
    document.setProductImage(editing.currentProduct, k, editing.currentInputLanguage);
    showProductImage(k);
}

void frmMain::editImageList()
{
    frmImageList dialog(false, document, dialogs, this);
    dialog.setUndoPlace(undoPlace());
    dialog.exec();
}
