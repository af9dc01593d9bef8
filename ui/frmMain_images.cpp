#include "Library.h"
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
    Product& product = ZK4Menus_getProductsMenu()->products[editing.currentProduct];
    frmImageList dialog(true, lstProductImages, dialogs, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int k = dialog.selectedIndex();
    if (k < 0 || k >= lstProductImages.size())
        return;
    const UndoStep step(history, QStringLiteral("Product Image of product %1").arg(editing.currentProduct + 1),
                        productPlace(editing.currentProduct, editing.currentInputLanguage), lstProductImages);
    product.imageIndex = static_cast<uint8_t>(k);
    showProductImage(k);
}

void frmMain::editImageList()
{
    frmImageList dialog(false, lstProductImages, dialogs, this);
    dialog.setUndoHistory(&history, undoPlace());
    dialog.exec();
}
