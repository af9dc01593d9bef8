// Undo and redo in the real window: every kind of committed change comes back with its product or group shown,
// the Edit menu names the change, the name and value editors keep Ctrl+Z for themselves, and New ends the history.
#include "CustomTextBox.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::IsEmpty;

namespace {

class UndoTest : public MainWindowFixture
{
protected:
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
    ASSERT_EQ(product(4).cookTemp, 350);
    EXPECT_EQ(editMenu(), std::make_pair(u"&Undo Cook Temp of product 5"_s, QString()));

    undo();
    EXPECT_EQ(product(4).cookTemp, before);
    EXPECT_EQ(window->currentProduct(), 4);
    EXPECT_EQ(shown("txtCookTemp"), QString::number(before) + u"°F"_s);
    EXPECT_EQ(editMenu(), std::make_pair(QString(), u"&Redo Cook Temp of product 5"_s));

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
    const Product original = product(2);
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"&Undo Product Name of product 3",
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
        {"&Undo Delete Product",
         [&] {
             dialogs.answers.enqueue(UserDialogs::Answer::Yes);
             QTest::keyClick(productList(), Qt::Key_Delete);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickRow(2);
        c.change();
        ASSERT_NE(std::memcmp(&product(2), &original, sizeof original), 0);
        EXPECT_EQ(editMenu().first, QString::fromUtf8(c.what));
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
    const Product member = product(0);
    showGroupsView();
    groupList()->selectRow(1);
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);
    click("btnDeleteGroup");
    ASSERT_EQ(ZK4Menus_getProductGroups()->groupCount, original.groupCount - 1);
    EXPECT_EQ(editMenu().first, u"&Undo Delete Group"_s);

    click("lblMenuProducts");
    undo();
    EXPECT_EQ(std::memcmp(ZK4Menus_getProductGroups(), &original, sizeof original), 0);
    EXPECT_EQ(std::memcmp(&product(0), &member, sizeof member), 0);
    EXPECT_TRUE(control("pnlMenuGroups")->isVisible());
    EXPECT_EQ(groupList()->rowCount(), original.groupCount);
    EXPECT_EQ(groupList()->currentRow(), 1);

    click("rbGroupEnabled");
    EXPECT_EQ(editMenu().first, u"&Undo Group ON"_s);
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
    EXPECT_NE(box->szGetText(), u"AB"_s);
    redo();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(box->isVisible()) << "the redo keys are the box's too: no redo under it, no end of the edit";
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

TEST_F(UndoTest, NewEndsTheHistoryAndSaveKeepsIt)
{
    start();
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

    dialogs.answers.enqueue(UserDialogs::Answer::No);
    window->findChild<QAction*>(u"msiNew"_s)->trigger();
    EXPECT_EQ(editMenu(), std::make_pair(QString(), QString()));
}

} // namespace
