#include "frmMain.h"

#include "Library.h"
#include "frmImageList.h"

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
    product.imageIndex = static_cast<uint8_t>(k);
    showProductImage(k);
}

void frmMain::editImageList()
{
    frmImageList dialog(false, lstProductImages, dialogs, this);
    dialog.exec();
}
