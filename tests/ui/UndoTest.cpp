// Undo and redo in the real window: every kind of committed change comes back with its product or group shown,
// the Edit menu names the change, the name and value editors keep Ctrl+Z for themselves, and New ends the history.
#include "CustomTextBox.h"
#include "DefaultImages.h"
#include "MainWindowFixture.h"
#include "MenuFile.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::IsEmpty;

namespace {

// Drives the main window with key presses and mouse clicks, then checks the stored records, the
// window's selection and the texts of the Edit menu. A typical test calls start(), opens an
// editor, types, and commits by leaving the editor or clicking another row; that commit is what
// becomes a step to undo. undo() and redo() send real shortcuts through press(), so whichever
// widget has the focus sees them before the window does. editMenu() reads the two menu items but
// also commits an editor that is still open, so its place in a test matters. Rows and product
// indexes count from 0, while the menu texts count from 1.
class UndoTest : public MainWindowFixture
{
protected:
    // Keys go to the focused widget, as they would from a keyboard, so an open editor gets the
    // chance to take them before they act as window shortcuts. The window itself is the target
    // when nothing has the focus.
    void press(QKeyCombination keys)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    }
    void undo() { press(Qt::CTRL | Qt::Key_Z); }
    void redo() { press(Qt::CTRL | Qt::Key_Y); }

    // The Edit menu's two items as the user sees them on opening it.
    std::pair<QString, QString> editMenu()
    {
        // Emitting aboutToShow runs what the window does on opening the menu without putting up a
        // popup. That includes committing an open editor, so checks on a value still being edited
        // have to come before this call. The first action is taken as Undo and the second as Redo;
        // a disabled one is reported as an empty string.
        auto* menu = control<QMenu>("msiEdit");
        emit menu->aboutToShow();
        const QList<QAction*> items = menu->actions();
        return {items[0]->isEnabled() ? items[0]->text() : QString(),
                items[1]->isEnabled() ? items[1]->text() : QString()};
    }

    void showGroupsView() { click("lblMenuGroups"); }
    QTableWidget* groupList() const { return control<QTableWidget>("dgvMenuGroups"); }
};

TEST_F(UndoTest, ATemperatureComesBackInItsOwnProductAndGoesAgainWithRedo)
{
    start();
    const uint16_t before = product(4).cookTemp;
    clickRow(4);
    typeNumber("txtCookTemp", u"350"_s);
    clickRow(1);
    // Clicking row 1 ended the edit, yet 350 has to land in product index 4, where the editor was
    // opened.
    ASSERT_EQ(product(4).cookTemp, 350);
    EXPECT_EQ(editMenu(), std::make_pair(u"&Undo Cook Temp of product 5"_s, QString()));

    undo();
    EXPECT_EQ(product(4).cookTemp, before);
    EXPECT_EQ(window->currentProduct(), 4);
    EXPECT_EQ(shown("txtCookTemp"), QString::number(before) + u"°F"_s);
    EXPECT_EQ(editMenu(), std::make_pair(QString(), u"&Redo Cook Temp of product 5"_s));

    // Another row is selected first, so that finding product 4 current afterwards proves that redo
    // went back to it.
    clickRow(7);
    redo();
    EXPECT_EQ(product(4).cookTemp, 350);
    EXPECT_EQ(window->currentProduct(), 4);
    EXPECT_EQ(shown("txtCookTemp"), u"350°F"_s);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(UndoTest, EveryKindOfProductChangeIsOneStepNamedInTheMenu)
{
    start();
    // A full copy, since the comparisons below are by bytes: an undo that restores the edited
    // field but disturbs another one fails as well.
    const Product original = product(2);
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"&Undo Product Name of product 3 in Korean",
         [&] {
             click("txtProductName");
             typeText(control("txtNameInput"), u"FRIES"_s);
             leaveEditor();
         }},
        {"&Undo Hold Time of product 3",
         [&] {
             typeTime("txtHoldTime", u"00:09:00"_s);
             leaveEditor();
         }},
        {"&Undo Product Disabled of product 3", [&] { click("rbProductDisabled"); }},
        {"&Undo AIF Disabled of product 3", [&] { click("rbAIFDisabled"); }},
        {"&Undo Delete Product 3",
         [&] {
             // The answer has to be queued before the key is sent, because the question is put and
             // answered while the key press is being handled.
             dialogs.answers.enqueue(UserDialogs::Answer::Yes);
             QTest::keyClick(productList(), Qt::Key_Delete);
         }},
    };
    // Each round relies on the one before having been undone completely. All of them start from
    // the same original product, so one copy serves every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickRow(2);
        c.change();
        // Guards against an empty pass: if the change had done nothing, the comparison after the
        // undo would succeed without testing anything.
        ASSERT_NE(std::memcmp(&product(2), &original, sizeof original), 0);
        EXPECT_EQ(editMenu().first, QString::fromUtf8(c.what));
        // Leaves product 2, so that the undo has to select it again by itself.
        clickRow(0);
        undo();
        EXPECT_EQ(std::memcmp(&product(2), &original, sizeof original), 0);
        EXPECT_EQ(window->currentProduct(), 2);
    }
}

TEST_F(UndoTest, GroupChangesComeBackWithTheirGroupShown)
{
    start();
    const ProductGroups_Tag original = *ZK4Menus_getProductGroups();
    // Product 0 is compared along with the group table, so the undo of a group deletion must also
    // leave the product's bytes as they were.
    const Product member = product(0);
    showGroupsView();
    // Row 1 is the second group, hence "Group 2" in the menu text.
    groupList()->selectRow(1);
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);
    click("btnDeleteGroup");
    ASSERT_EQ(ZK4Menus_getProductGroups()->groupCount, original.groupCount - 1);
    EXPECT_EQ(editMenu().first, u"&Undo Delete Group 2"_s);

    // Switches to the products view, so the visible groups panel checked below can only come from
    // the undo.
    click("lblMenuProducts");
    undo();
    EXPECT_EQ(std::memcmp(ZK4Menus_getProductGroups(), &original, sizeof original), 0);
    EXPECT_EQ(std::memcmp(&product(0), &member, sizeof member), 0);
    EXPECT_TRUE(control("pnlMenuGroups")->isVisible());
    EXPECT_EQ(groupList()->rowCount(), original.groupCount);
    EXPECT_EQ(groupList()->currentRow(), 1);

    // The deletion is already undone here, so this is a fresh step on the restored group, and
    // undoing it must lead back to the same original bytes.
    click("rbGroupEnabled");
    EXPECT_EQ(editMenu().first, u"&Undo Group ON of group 2"_s);
    undo();
    EXPECT_EQ(std::memcmp(ZK4Menus_getProductGroups(), &original, sizeof original), 0);
}

TEST_F(UndoTest, CtrlZInAnOpenNameBoxOrValueEditorIsTheEditorsOwn)
{
    start();
    click("txtProductName");
    auto* box = control<CustomTextBox>("txtNameInput");
    typeText(box, u"AB"_s);
    undo();
    EXPECT_TRUE(box->isVisible());
    // Checks just that the typing was taken back in the box; the empty Undo text after leaving
    // shows that no change reached the history.
    EXPECT_NE(box->szGetText(), u"AB"_s);
    leaveEditor();
    EXPECT_EQ(editMenu().first, QString());

    const uint16_t temperature = product(0).cookTemp;
    typeNumber("txtCookTemp", u"340"_s);
    undo();
    EXPECT_TRUE(control("nudDecimalInput")->isVisible());
    leaveEditor();
    // The editor took its typing back; the value it commits is the stored one, which is no change.
    EXPECT_EQ(product(0).cookTemp, temperature);
    EXPECT_EQ(editMenu().first, QString());
}

// With a change to redo, the window's Redo is enabled: its keys must still not reach past an open editor.
TEST_F(UndoTest, RedoKeysInAnOpenNameBoxNumberOrTimeEditorAreTheEditorsOwn)
{
    start();
    const uint16_t hold = product(0).holdTime;
    typeTime("txtHoldTime", u"00:09:00"_s);
    leaveEditor();
    undo();
    ASSERT_EQ(editMenu(), std::make_pair(QString(), u"&Redo Hold Time of product 1"_s));
    ASSERT_EQ(product(0).holdTime, hold);

    const uint16_t temperature = product(0).cookTemp;
    // The undone hold time is still waiting to be redone while this editor is open. If Ctrl+Y got
    // past the editor, the hold time would turn to nine minutes, which the check on holdTime would
    // catch.
    typeNumber("txtCookTemp", u"340"_s);
    ASSERT_TRUE(dialogs.messages.isEmpty());
    redo();
    EXPECT_TRUE(control("nudDecimalInput")->isVisible()) << "Ctrl+Y ended the edit";
    EXPECT_EQ(product(0).cookTemp, temperature);
    EXPECT_EQ(product(0).holdTime, hold) << "the window redid under the editor";
    // The editor was still open with 340 in it, and editMenu() commits it here. This new change
    // replaces the hold time as the step to redo, which is why the next undo leaves Cook Temp
    // under Redo.
    EXPECT_EQ(editMenu().first, u"&Undo Cook Temp of product 1"_s) << "the menu commits the editor; the key did not";
    undo();
    ASSERT_EQ(editMenu(), std::make_pair(QString(), u"&Redo Cook Temp of product 1"_s));

    typeTime("txtHoldTime", u"00:08:30"_s);
    // Both redo shortcuts are tried on the same open editor. The waiting step is now the
    // temperature, so a key that slipped through would show as 340 in cookTemp.
    for (QKeyCombination keys : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        press(keys);
        EXPECT_TRUE(control("dtpTimeInput")->isVisible()) << keys.key() << " ended the time edit";
        EXPECT_EQ(product(0).cookTemp, temperature) << "the window redid under the time editor";
        EXPECT_EQ(product(0).holdTime, hold);
    }
    leaveEditor();
    ASSERT_EQ(editMenu().first, u"&Undo Hold Time of product 1"_s);
    undo();
    ASSERT_EQ(product(0).holdTime, hold);

    click("txtProductName");
    auto* box = control<CustomTextBox>("txtNameInput");
    // Read after the box has opened, so it is the text that the box's own undo must return to.
    const QString stored = box->szGetText();
    typeText(box, u"AB"_s);
    undo();
    ASSERT_EQ(box->szGetText(), stored);
    redo();
    EXPECT_TRUE(box->isVisible()) << "Ctrl+Y ended the edit";
    EXPECT_EQ(box->szGetText(), u"AB"_s) << "the box redoes its own typing";
    undo();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->szGetText(), u"AB"_s);
    EXPECT_EQ(product(0).cookTemp, temperature);
    // The box is still open with AB in it; reading the menu commits it, which makes the name the
    // latest step.
    EXPECT_EQ(editMenu().first, u"&Undo Product Name of product 1 in Korean"_s);
}

// The Edit menu's items follow the history whether or not the menu is ever opened: a shortcut only works while its
// item is enabled.
TEST_F(UndoTest, TheShortcutsFollowTheHistoryWithoutTheMenuBeingOpened)
{
    start();
    const uint16_t before = product(0).cookFlex;
    // Opened once before any edit, as a user looking around would.
    ASSERT_EQ(editMenu(), std::make_pair(QString(), QString()));
    // From here to the redo, editMenu() must not be called: it would refresh the items and hide a
    // shortcut left disabled since the menu was last opened.
    typeNumber("txtCookFlex", u"7"_s);
    leaveEditor();
    ASSERT_EQ(product(0).cookFlex, 7);
    undo();
    EXPECT_EQ(product(0).cookFlex, before) << "Ctrl+Z after the first edit";
    redo();
    EXPECT_EQ(product(0).cookFlex, 7) << "Ctrl+Y after an undo";

    // Undone through the menu until Undo greys out; the next edit can be undone by its key.
    control<QAction>("msiUndo")->trigger();
    // Establishes the starting point for the second half: Undo is disabled, and the edit to 3 has
    // to enable it again without the menu's help.
    ASSERT_FALSE(control<QAction>("msiUndo")->isEnabled());
    typeNumber("txtCookFlex", u"3"_s);
    leaveEditor();
    ASSERT_EQ(product(0).cookFlex, 3);
    undo();
    EXPECT_EQ(product(0).cookFlex, before);
}

TEST_F(UndoTest, NameStepsSayWhichLanguage)
{
    start();
    // Makes one step per language on the same product. German comes last, so its step is undone
    // first and the English one is then on top.
    for (int language : {ZK4_ENGLISH, ZK4_GERMAN}) {
        control<QComboBox>("cbInputLanguage")->setCurrentIndex(language);
        click("txtProductName");
        typeText(control("txtNameInput"), u"X%1"_s.arg(language));
        leaveEditor();
    }
    EXPECT_EQ(editMenu().first, u"&Undo Product Name of product 1 in German"_s);
    undo();
    EXPECT_EQ(editMenu().first, u"&Undo Product Name of product 1 in English"_s);
    EXPECT_EQ(window->currentInputLanguage(), ZK4_GERMAN) << "the step undone was made in German";
}

// A file written elsewhere whose product 20 shows picture 13 of 13: showing it repairs the index to 0, which
// no undo may bring back, or Save would write a file the controller cannot show.
TEST_F(UndoTest, UndoLeavesARepairedPictureIndexRepaired)
{
    ZK4Menus_loadDefaultLibrary();
    product(19).imageIndex = 13;
    const QString broken = folder.filePath(u"broken.cbr"_s);
    ASSERT_TRUE(ZK4MenuFile_writeFile(broken, ZK4Images_defaultProductImages()).ok);
    start();
    ASSERT_TRUE(window->openNamedMenuFile(broken));

    // The edit to product 1 comes before the repair of product 20. Undoing it by putting back
    // everything as it was at that moment would bring index 13 back too.
    typeNumber("txtCookFlex", u"7"_s);
    leaveEditor();
    clickRow(19);
    EXPECT_EQ(dialogs.messages, QList{plainMessage(u"Image index is invalid"_s)});
    EXPECT_EQ(product(19).imageIndex, 0);
    undo();
    EXPECT_EQ(product(19).imageIndex, 0);
    EXPECT_EQ(editMenu(), std::make_pair(QString(), u"&Redo Sensitivity of product 1"_s));

    const QString saved = folder.filePath(u"saved.cbr"_s);
    dialogs.saveFileAnswers.enqueue(saved);
    control<QAction>("msiSaveAs")->trigger();
    // The saved file is read into records of its own, so the index checked is the one written to
    // disk and not the one in memory.
    auto records = std::make_unique<MenuRecords>();
    ASSERT_TRUE(ZK4MenuFile_readRecordsFile(saved, *records).ok);
    EXPECT_EQ(records->library.products[19].imageIndex, 0);
}

TEST_F(UndoTest, NewEndsTheHistoryAndSaveKeepsIt)
{
    start();
    // An empty name gives the save something to complete, which is where the Name Completion step
    // comes from.
    setName(0, 0, QString());
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    typeNumber("txtCookFlex", u"7"_s);
    leaveEditor();
    dialogs.saveFileAnswers.enqueue(folder.filePath(u"lunch.cbr"_s));
    window->findChild<QAction*>(u"msiSave"_s)->trigger();
    // The name completion of the save is a step of its own, after the edit.
    EXPECT_EQ(editMenu().first, u"&Undo Name Completion"_s);
    undo();
    EXPECT_EQ(editMenu().first, u"&Undo Sensitivity of product 1"_s);

    // At this point one step can be undone and one redone, so the empty pair afterwards shows that
    // New clears both directions.
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    window->findChild<QAction*>(u"msiNew"_s)->trigger();
    EXPECT_EQ(editMenu(), std::make_pair(QString(), QString()));
}

} // namespace
