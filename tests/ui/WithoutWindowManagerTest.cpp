// Commits when nothing gives the window its activation back after a message box closes (X without a window
// manager, some Wayland compositors, focus-stealing prevention): focus changes inside the window then do
// nothing, so no commit may depend on one.

#include "CustomTextBox.h"
#include "MainWindowFixture.h"
#include "RangeMessages.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

// Puts the window into the state where a message box or dialog has taken the activation and not
// returned it, with an editor still open, and checks that the typed value is still committed or
// dropped correctly. Each test then takes a route other than a focus change: opening a menu,
// clicking another row, or switching the language or group. The value must end up in the record
// the editor was opened for, and the newly selected record must stay untouched. Some tests finish
// with activateAndLeave(), which makes focus changes work again and so would expose an editor that
// was hidden but still ready to write.
class WithoutWindowManagerTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        dialogs.activation = FakeUserDialogs::Activation::NotGivenBack;
        // With the default setting, closing the last visible window asks the application to quit.
        // The setting belongs to the whole application, so TearDown() has to put it back for the
        // tests that follow.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        // The fixture is taken down while quitting is still switched off; the setting is restored
        // after that.
        MainWindowFixture::TearDown();
        QApplication::setQuitOnLastWindowClosed(true);
    }

    // Refuses a sensitivity of 12 by clicking the cook temperature display: the warning takes the activation
    // and keeps it, and the click then opens the number editor without giving it the focus.
    void openTemperatureEditorInAnInactiveWindow()
    {
        typeNumber("txtCookFlex", u"12"_s);
        click("txtCookTemp");
        // A failed ASSERT leaves just this helper, and the calling test carries on. The warning
        // stays in dialogs.messages, so callers start with one message already recorded.
        ASSERT_THAT(dialogs.messages, ElementsAre(warningMessage(flexRange)));
        ASSERT_FALSE(window->isActiveWindow());
        ASSERT_TRUE(control("nudDecimalInput")->isVisible());
    }

    void openFileMenu()
    {
        auto* menuBar = control<QMenuBar>("msMain");
        auto* fileMenu = control<QMenu>("msiFile");
        // A real click on the menu bar, unlike emitting a signal, goes the way a user's click
        // would. The menu is hidden again without choosing an entry.
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(fileMenu->menuAction()).center());
        ASSERT_TRUE(fileMenu->isVisible());
        fileMenu->hide();
    }

    // Gives the window its activation back and moves the focus on, which commits whatever is still open.
    void activateAndLeave()
    {
        // The order matters: the window must be active before leaveEditor() moves the focus, since
        // focus changes in an inactive window commit nothing.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        leaveEditor();
    }
};

TEST_F(WithoutWindowManagerTest, OpeningAMenuDropsAnEditorThatKeptTheWindowOpen)
{
    start();
    // 600 is outside the Fahrenheit range. It is refused once by close(), which keeps the window
    // and the editor open, and again by opening the menu, which gives up the edit: hence two equal
    // warnings and the stored 335.
    typeNumber("txtCookTemp", u"600"_s);
    window->close();
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(control("nudDecimalInput")->isVisible()) << "a refusal while closing keeps the editor open";

    openFileMenu();

    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(product(0).cookTemp, 335);
    EXPECT_THAT(dialogs.messages, ElementsAre(warningMessage(fahrenheitRange), warningMessage(fahrenheitRange)));

    const std::uint16_t second = product(1).cookTemp;
    clickRow(1);
    // Types into the hidden editor on purpose. If it were still tied to an edit, leaving would
    // write 350 into product 1.
    QTest::keyClicks(control("nudDecimalInput"), u"350"_s);
    activateAndLeave();
    EXPECT_EQ(product(1).cookTemp, second) << "no stale editor writes into the product selected since";
}

TEST_F(WithoutWindowManagerTest, OpeningAMenuCommitsTheOpenEditor)
{
    start();
    openTemperatureEditorInAnInactiveWindow();
    // The keys are sent to the editor directly, because it was opened without receiving the focus.
    QTest::keyClicks(control("nudDecimalInput"), u"350"_s);

    openFileMenu();

    EXPECT_EQ(product(0).cookTemp, 350);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
}

TEST_F(WithoutWindowManagerTest, AnotherRowCommitsIntoTheProductTheEditorWasOpenedFor)
{
    start();
    openTemperatureEditorInAnInactiveWindow();
    QTest::keyClicks(control("nudDecimalInput"), u"350"_s);
    // Read before the row changes, so that a value written into the wrong product by the click
    // itself is noticed as well.
    const std::uint16_t second = product(1).cookTemp;

    clickRow(1);

    EXPECT_EQ(window->currentProduct(), 1);
    EXPECT_EQ(product(0).cookTemp, 350);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    activateAndLeave();
    EXPECT_EQ(product(1).cookTemp, second);
}

TEST_F(WithoutWindowManagerTest, AfterADialogAnotherRowStillCommits)
{
    start();
    // 350 is acceptable, so no warning is involved here: it is the picture's dialog that takes the
    // activation.
    typeNumber("txtCookTemp", u"350"_s);
    // The picture takes no focus: the editor stays open behind the dialog.
    EXPECT_TRUE(whileModalOpen([&] { click("pbProductImage"); }, {}, AfterModal::StayInactive));
    ASSERT_FALSE(window->isActiveWindow());
    ASSERT_TRUE(control("nudDecimalInput")->isVisible());

    clickRow(1);

    EXPECT_EQ(product(0).cookTemp, 350);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
}

TEST_F(WithoutWindowManagerTest, AnotherLanguageCommitsTheNameInTheLanguageItWasTypedIn)
{
    start();
    // The refused 12 is there to make the window inactive; the click on the name then opens the
    // name box in that state.
    typeNumber("txtCookFlex", u"12"_s);
    click("txtProductName");
    ASSERT_FALSE(window->isActiveWindow());
    auto* box = control<CustomTextBox>("txtNameInput");
    box->selectAll();
    QTest::keyClicks(box, u"FRIES"_s);

    // Set from code, so no mouse click or focus change comes with it: the change of language alone
    // has to commit the name, and before the box is used for English.
    control<QComboBox>("cbInputLanguage")->setCurrentIndex(ZK4_ENGLISH);

    EXPECT_EQ(Utility_convertUtf8ToUnicode(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE), u"FRIES"_s);
    EXPECT_NE(Utility_convertUtf8ToUnicode(product(0).names[ZK4_ENGLISH], ZK4_PRODUCT_NAME_SIZE), u"FRIES"_s);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(WithoutWindowManagerTest, TheGroupNameIsSavedForItsGroupBeforeAnotherIsShown)
{
    start();
    click("lblMenuGroups");
    control<QComboBox>("cbGroupLanguage")->setCurrentIndex(ZK4_ENGLISH);
    auto* box = control<CustomTextBox>("txtGroupName");
    click("txtGroupName");
    box->selectAll();
    QTest::keyClicks(box, u"ALL RECIPE"_s);
    // Leaving with this name brings up a message, which the inactive window confirms. The box
    // stays usable, and SNACKS then replaces the text.
    leaveEditor();
    ASSERT_FALSE(window->isActiveWindow());
    box->selectAll();
    QTest::keyClicks(box, u"SNACKS"_s);

    auto* groups = control<QTableWidget>("dgvMenuGroups");
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(2, 1)).center());

    // Slots in the name table are one higher than rows in the list: the group shown at first, row
    // 0, is slot 1, and the clicked row 2 is slot 3.
    const auto stored = [](int slot) {
        return Utility_convertUtf8ToUnicode(ZK4Menus_getProductGroups()->names[ZK4_ENGLISH][slot], ZK4_GROUP_NAME_SIZE);
    };
    EXPECT_EQ(stored(1), u"SNACKS"_s);
    EXPECT_EQ(stored(3), u"CHANGEOVER"_s);
    // The box must show the newly selected group's name, not the text just saved for the previous
    // one.
    EXPECT_EQ(box->szGetText(), u"CHANGEOVER"_s);
}

} // namespace
