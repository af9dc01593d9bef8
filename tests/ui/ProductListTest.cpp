/*
 * Sends mouse and key events to the main window and checks that the list row, the displays and the
 * product's record in the shared library agree afterwards. A test starts the window, may then
 * write to records directly, and acts last, so that the click or key under test is what has to
 * bring the new values to the screen. Questions are answered from a queue that has to be filled
 * before the action that asks, and the messages shown are compared after it.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <cstring>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ProductListTest : public MainWindowFixture
{
protected:
    // Gives -1 for several selected rows as well as for none, so comparing the result with a row
    // also proves that it is the single one selected.
    int selectedRow() const
    {
        const QModelIndexList rows = productList()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    const RecordedMessage deleteQuestion =
        questionMessage(u"Delete selected product?"_s, u"Delete..."_s, UserDialogs::Buttons::YesNo);
};

TEST_F(ProductListTest, SelectingARowShowsThatProduct)
{
    start();
    // Written past the window, so the click has to fetch it. The list cell joins the two lines
    // with a space, while its tooltip and the name display keep the line break.
    setName(3, 6, u"AB\nCD"_s);
    ZK4Menus_getProductsMenu()->config.tempUnit = 0;

    clickRow(3);

    EXPECT_EQ(window->currentProduct(), 3);
    EXPECT_EQ(productList()->item(3, 1)->text(), u"AB CD"_s);
    EXPECT_EQ(productList()->item(3, 1)->toolTip(), u"AB\nCD"_s);
    EXPECT_EQ(shown("txtProductName"), u"AB\nCD"_s);
    EXPECT_EQ(shown("txtCookTemp"), u"360°C"_s) << "the number is not converted";
    EXPECT_EQ(shown("txtCookTime"), u"03:30"_s);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(ProductListTest, ListNeverStaysWithoutASelection)
{
    start();
    clickRow(5);
    QTableWidget* list = productList();
    // In Qt a Ctrl+click on a selected row normally takes its selection away, which would leave
    // the window without a current product.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(5, 1)).center());

    EXPECT_EQ(selectedRow(), 5);
    EXPECT_EQ(window->currentProduct(), 5);
}

TEST_F(ProductListTest, InvalidImageIndexIsReportedAndRepaired)
{
    start();
    // Selecting the row both reports the bad index and writes 0 over it in the record, so this is
    // one case where showing a product changes it.
    product(2).imageIndex = 13;

    clickRow(2);

    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"Image index is invalid"_s)));
    EXPECT_EQ(product(2).imageIndex, 0);
    EXPECT_EQ(control<QLabel>("pbProductImage")->pixmap().toImage().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(ProductListTest, RadioButtonsWriteTheFlags)
{
    start();
    // The mask has to start with more than its lowest bit (0x0D is binary 1101), or the drop to 1
    // below would prove nothing.
    ASSERT_EQ(product(0).groupMask, 0x0D);

    click("rbProductDisabled");
    EXPECT_EQ(product(0).enabled, 0);
    EXPECT_EQ(product(0).groupMask, 1) << "a disabled product leaves every user group";

    click("rbProductEnabled");
    EXPECT_EQ(product(0).enabled, 1);
    EXPECT_EQ(product(0).groupMask, 1) << "enabling joins no group";

    click("rbAIFDisabled");
    EXPECT_EQ(product(0).aifEnabled, 0);
    click("rbAIFEnabled");
    EXPECT_EQ(product(0).aifEnabled, 1);
}

TEST_F(ProductListTest, ShowingProductsWritesNothingWhateverTheOrder)
{
    start();
    // Disabled products with several group bits: if showing them ran the same code as a click on
    // the Disabled button, 0x05 and 0x0F would both become 1.
    product(2).enabled = 0;
    product(2).groupMask = 0x05;
    product(3).enabled = 0;
    product(3).groupMask = 0x0F;
    // Flags other than 0 and 1 come only from files written elsewhere; showing them keeps them too.
    product(4).enabled = 2;
    product(4).aifEnabled = 3;
    product(4).groupMask = 0x07;
    // The whole library is compared, so a write to a product other than the one shown is caught
    // too.
    const ProductLibrary before = *ZK4Menus_getProductsMenu();

    // The order goes straight from one disabled product to another (2, 3), from a disabled one to
    // the one with flag 2 (3, 4) and back (4, 2), since a button's change of state depends on the
    // row shown before.
    for (int row : {2, 3, 1, 3, 4, 2, 0}) {
        clickRow(row);
        // Only 0 counts as disabled, so product 4 with its flag 2 shows as enabled.
        EXPECT_EQ(control<QRadioButton>("rbProductDisabled")->isChecked(), product(row).enabled == 0) << row;
        EXPECT_EQ(std::memcmp(&before, ZK4Menus_getProductsMenu(), sizeof before), 0) << "after showing " << row;
    }
}

TEST_F(ProductListTest, DeleteAnsweredYesEmptiesTheSlot)
{
    start();
    clickRow(4);
    // Queued first because the question is asked while the key is being handled.
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);

    QTest::keyClick(productList(), Qt::Key_Delete);

    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(product(4).names[6][0], 0);
    EXPECT_EQ(product(4).enabled, 0);
    EXPECT_EQ(product(4).groupMask, 1);
    EXPECT_EQ(productList()->item(4, 1)->text(), QString());
    EXPECT_EQ(productList()->item(4, 1)->toolTip(), QString());
    EXPECT_EQ(shown("txtProductName"), QString());
    // An emptied slot is not all zeros: it holds 32 degrees, flex 4 and AIF enabled.
    EXPECT_EQ(shown("txtCookTemp"), u"32°F"_s);
    EXPECT_EQ(shown("txtCookFlex"), u"4"_s);
    for (const char* time : {"txtCookTime", "txtHoldTime", "txtShakeTime1", "txtShakeTime2"})
        EXPECT_EQ(shown(time), u"00:00"_s) << time;
    EXPECT_TRUE(control<QRadioButton>("rbProductDisabled")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbAIFEnabled")->isChecked());
    EXPECT_EQ(control<QLabel>("pbProductImage")->pixmap().toImage().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(ProductListTest, DeleteAnsweredNoChangesNothing)
{
    start();
    clickRow(4);
    // Copied after the click, so that a difference can come only from the refused deletion.
    const Product before = product(4);
    dialogs.answers.enqueue(UserDialogs::Answer::No);

    QTest::keyClick(productList(), Qt::Key_Delete);

    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
    EXPECT_EQ(std::memcmp(&before, &product(4), sizeof before), 0);
    EXPECT_EQ(shown("txtCookTemp"), u"360°F"_s);
}

TEST_F(ProductListTest, DeleteKeyDeletesNothingWhileAnEditorIsOpen)
{
    start();
    // Inside an editor the Delete key belongs to the text. No answer is queued here, as no
    // question may come up.
    const Product before = product(0);

    click("txtCookTemp");
    QTest::keyClick(control("nudDecimalInput"), Qt::Key_Delete);
    leaveEditor();

    click("txtProductName");
    QTest::keyClick(control("txtNameInput"), Qt::Key_Delete);
    EXPECT_TRUE(control("txtNameInput")->isVisible());
    leaveEditor();

    click("txtCookTime");
    QTest::keyClick(control("dtpTimeInput"), Qt::Key_Delete);
    leaveEditor();

    EXPECT_THAT(dialogs.messages, IsEmpty());
    // Single fields are compared, not the record as a whole: Delete erases the selected name, and
    // leaving the box stores the empty one.
    EXPECT_EQ(product(0).enabled, before.enabled);
    EXPECT_EQ(product(0).cookTime, before.cookTime);
}

TEST_F(ProductListTest, RightClickOnARowSelectsItAndOffersDelete)
{
    start();
    auto* menu = control<QMenu>("menuDeleteProduct");

    clickRow(6, Qt::RightButton);

    EXPECT_EQ(window->currentProduct(), 6);
    EXPECT_EQ(selectedRow(), 6);
    ASSERT_TRUE(menu->isVisible());
    // The action asks at once, so the answer has to be waiting. Triggering it from code does not
    // close the menu, hence the hide that follows.
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    control<QAction>("deleteProductToolStripMenuItem")->trigger();
    menu->hide();
    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
}

TEST_F(ProductListTest, RightClickWhileTheNumberEditorHasTheFocusDoesNothing)
{
    start();
    click("txtCookTemp");
    QWidget* editor = control("nudDecimalInput");
    // The test depends on this focus: the same right click without an open editor selects row 6
    // and shows the menu.
    ASSERT_TRUE(editor->hasFocus());

    clickRow(6, Qt::RightButton);

    EXPECT_FALSE(control<QMenu>("menuDeleteProduct")->isVisible());
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(window->currentProduct(), 0);
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(ProductListTest, ReturningFromTheGroupsViewShowsTheFirstProduct)
{
    start();
    clickRow(6);
    // Row 0 is also the row at start, so the return to it means something only if another row was
    // current before.
    ASSERT_EQ(window->currentProduct(), 6);

    QTest::mouseClick(control("lblMenuGroups"), Qt::LeftButton);
    EXPECT_FALSE(control("pnlMenuProducts")->isVisible());
    EXPECT_TRUE(control("pnlMenuGroups")->isVisible());

    QTest::mouseClick(control("lblMenuProducts"), Qt::LeftButton);
    EXPECT_TRUE(control("pnlMenuProducts")->isVisible());
    EXPECT_FALSE(control("pnlMenuGroups")->isVisible());
    EXPECT_EQ(window->currentProduct(), 0);
    EXPECT_EQ(selectedRow(), 0);
    // The temperature of product 0, which shows that the displays were filled again and not just
    // the selection moved.
    EXPECT_EQ(shown("txtCookTemp"), u"335°F"_s);
}

} // namespace
