/*
 * Opens the image list dialog from the main window, by the product's picture or by the image list
 * button, and checks what each way of closing it leaves in the product and in the window's images.
 * The dialog is modal, so the opening click returns once it has ended. Each test therefore hands
 * over its steps as a function that runs while the dialog is up, and checks the library and the
 * window afterwards.
 */
#include "MainWindowFixture.h"
#include "frmImageList.h"

#include <QListWidget>
#include <QPushButton>
#include <functional>

namespace {

class ProductImageTest : public MainWindowFixture
{
protected:
    // Opens the image list dialog with a click on `opener` and runs `act` on it.
    void whileDialogOpen(const char* opener, const std::function<void(frmImageList&)>& act)
    {
        EXPECT_TRUE(whileModalOpen([&] { click(opener); },
                                   [&](QDialog& dialog) { act(*qobject_cast<frmImageList*>(&dialog)); }));
    }

    static QListWidget* thumbnails(frmImageList& dialog) { return dialog.findChild<QListWidget*>("lvImages"); }

    QImage shownPicture() const { return control<QLabel>("pbProductImage")->pixmap().toImage(); }
};

TEST_F(ProductImageTest, SelectStoresTheChosenEntryAndShowsIt)
{
    start();
    whileDialogOpen("pbProductImage", [](frmImageList& dialog) {
        QListWidget* list = thumbnails(dialog);
        EXPECT_EQ(list->count(), 13);
        list->setCurrentRow(5);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnSelect"), Qt::LeftButton);
    });
    EXPECT_EQ(product(0).imageIndex, 5);
    // Images of different formats compare unequal, and the trip through the label's pixmap may
    // have changed the format, so the expected picture is converted first.
    EXPECT_EQ(shownPicture(), window->productImages().at(5).convertToFormat(shownPicture().format()));
}

TEST_F(ProductImageTest, CancelChangesNothing)
{
    start();
    whileDialogOpen("pbProductImage", [](frmImageList& dialog) {
        thumbnails(dialog)->setCurrentRow(7);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    // Entry 1 is what product 1 has in the default library; the highlighted 7 must not reach it.
    EXPECT_EQ(product(0).imageIndex, 1);
}

TEST_F(ProductImageTest, DoubleClickOnEntryZeroChoosesTheBlankPicture)
{
    start();
    whileDialogOpen("pbProductImage", [](frmImageList& dialog) {
        // The dialog's own tests drive the double-click itself; here it only has to end the dialog with OK.
        QListWidget* list = thumbnails(dialog);
        list->setCurrentRow(0);
        emit list->itemDoubleClicked(list->item(0));
    });
    // Entry 0 counts as a real choice: it replaces the 1 that was stored before.
    EXPECT_EQ(product(0).imageIndex, 0);
}

TEST_F(ProductImageTest, ImageListButtonOpensTheListForEditing)
{
    start();
    whileDialogOpen("btnImageList", [](frmImageList& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>("pnlEditImageListControls")->isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    });
    EXPECT_EQ(window->productImages().size(), 13);
}

} // namespace
