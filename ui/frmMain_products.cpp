#include "ImageListRules.h"
#include "Library.h"
#include "NameField.h"
#include "ProductPicture.h"
#include "UserDialogs.h"
#include "ValueDisplay.h"
#include "frmMain.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

void frmMain::loadProductNames()
{
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        showProductNameInList(slot, document.productName(slot, editing.currentInputLanguage));
    dgvMenuItems->selectRow(editing.currentProduct);
}

void frmMain::showProductNameInList(int slot, const QString& name)
{
    QTableWidgetItem* cell = dgvMenuItems->item(slot, productNameColumn);
    cell->setToolTip(name);
    cell->setText(QString(name).replace(u'\n', u' '));
}

void frmMain::loadSelectedProduct()
{
    // Without any picture (a DefaultMenu.cbr that could not be read) no index can be repaired: the picture
    // stays blank, and asking for a repair at every product would only repeat the message.
    if (!document.repairImageIndex(editing.currentProduct))
        dialogs.message(this, QStringLiteral("Image index is invalid"), QString(), UserDialogs::Icon::None,
                        UserDialogs::Buttons::Ok);
    const Product& product = document.product(editing.currentProduct);
    if (document.images().isEmpty())
        pbProductImage->showNoPicture();
    else
        showProductImage(product.imageIndex);

    const QString name = document.productName(editing.currentProduct, editing.currentInputLanguage);
    txtProductName->showValue(name);
    showProductNameInList(editing.currentProduct, name);

    for (const auto& [setting, display] : settingDisplays)
        display->showValue(settingText(setting, ZK4Product_settingValue(product, setting)));

    // Showing a product writes nothing into it: the flag handlers hear only the user's own choice. (Left
    // connected, they would set the groups of a disabled product shown after an enabled one to 1, so the saved
    // bytes would depend on the order the user browsed in.)
    const QSignalBlocker enabledShown(rbProductEnabled);
    const QSignalBlocker aifShown(rbAIFEnabled);
    (product.enabled != 0 ? rbProductEnabled : rbProductDisabled)->setChecked(true);
    (product.aifEnabled != 0 ? rbAIFEnabled : rbAIFDisabled)->setChecked(true);
}

void frmMain::showProductImage(int imageIndex)
{
    pbProductImage->showPicture(document.images().at(imageIndex), imageIndex);
}

void frmMain::dgvMenuItems_SelectionChanged()
{
    const QModelIndexList rows = dgvMenuItems->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        // The list never stays without a selection.
        dgvMenuItems->selectRow(editing.currentProduct);
        return;
    }
    const int row = rows.first().row();
    if (row != editing.currentProduct) {
        commitOpenEditors();
        editing.currentProduct = row;
        loadSelectedProduct();
    }
}

bool frmMain::dgvMenuItems_MouseEvent(const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Taking the focus first commits an open editor into the product it was opened for; only then does
        // the press move the selection.
        if (event->type() == QEvent::MouseButtonPress)
            dgvMenuItems->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::RightButton)
        dgvMenuItems_CellMouseClick(event->position().toPoint());
    return true;
}

void frmMain::dgvMenuItems_CellMouseClick(const QPoint& position)
{
    if (isAnyEditorFocused())
        return;
    const QModelIndex cell = dgvMenuItems->indexAt(position);
    if (!cell.isValid())
        return;
    const int rowHeight = dgvMenuItems->rowHeight(0);
    const int firstRowInView = dgvMenuItems->rowAt(0);
    const int x = position.x() - dgvMenuItems->columnViewportPosition(cell.column());
    const int y =
        position.y() - dgvMenuItems->rowViewportPosition(cell.row()) + rowHeight * (cell.row() - firstRowInView);
    dgvMenuItems->setFocus(Qt::MouseFocusReason);
    dgvMenuItems->selectRow(cell.row());
    menuDeleteProduct->popup(dgvMenuItems->viewport()->mapToGlobal(QPoint(x, y)));
}

void frmMain::rbProductEnabled_CheckedChanged()
{
    readUserInput(rbProductEnabled);
}

void frmMain::rbAIFEnabled_CheckedChanged()
{
    readUserInput(rbAIFEnabled);
}

void frmMain::deleteProductToolStripMenuItem_Click()
{
    deleteSelectedProduct();
}

void frmMain::deleteSelectedProduct()
{
    const QModelIndexList rows = dgvMenuItems->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const UserDialogs::Answer answer =
        dialogs.message(this, QStringLiteral("Delete selected product?"), QStringLiteral("Delete..."),
                        UserDialogs::Icon::None, UserDialogs::Buttons::YesNo);
    if (answer == UserDialogs::Answer::Yes)
        document.deleteProduct(rows.first().row(), editing.currentInputLanguage);
    loadSelectedProduct();
}
