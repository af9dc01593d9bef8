/*
 * Types values into the number, time and name editors that open over the product displays, and
 * checks what reaches the record, what the display shows and which message comes up. An editor
 * holds its value until it is left. Leaving it checks the value and then stores it, or reports it
 * and keeps the old one, and the editor closes either way. Many of the tests are about what counts
 * as leaving: another control, row or menu does, a popup or another active window does not. The
 * built-in library supplies the starting values, such as 335 degrees and a cook time of 190
 * seconds.
 */
#include "CustomTextBox.h"
#include "MainWindowFixture.h"
#include "ProductRules.h"
#include "RangeMessages.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <cstring>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The working record of product 1 before an edit; the built-in values unless a case says otherwise.
struct Record
{
    std::uint8_t tempUnit = 1;
    std::uint16_t cookTime = 190;
    std::uint16_t shakeTime1 = 30;
    std::uint16_t shakeTime2 = 0;
};

// One edit of one setting: the record before it, the text typed and the outcome. A refused case
// leaves shownAfter empty, since its display is compared with the one before, and its storedAfter
// is the old value.
struct EditCase
{
    const char* display;
    ProductSetting setting;
    Record record;
    QString typed;      // digits for the number editor, hh:mm:ss for the time editor
    QString message;    // empty: accepted
    QString shownAfter; // the display after an accepted value
    int storedAfter;
};

class SettingEditorsTest : public MainWindowFixture
{
protected:
    // Writes to the record only and does not tell the window, so a display may still show the
    // earlier value until an edit is accepted.
    void prepare(const Record& record)
    {
        ZK4Menus_getProductsMenu()->config.tempUnit = record.tempUnit;
        product(0).cookTime = record.cookTime;
        product(0).shakeTime1 = record.shakeTime1;
        product(0).shakeTime2 = record.shakeTime2;
    }

    // Temperature and flex share the number editor; the other settings go to the time editor.
    void type(const EditCase& item)
    {
        if (item.setting == ProductSetting::CookTemp || item.setting == ProductSetting::CookFlex)
            typeNumber(item.display, item.typed);
        else
            typeTime(item.display, item.typed);
    }

    // Returns the field at its full size with the bytes behind the text, so a comparison sees
    // leftovers there as well.
    QByteArray nameField(int slot, int language) const
    {
        return QByteArray(product(slot).names[language], ZK4_PRODUCT_NAME_SIZE);
    }

    // The box opens with the stored name selected, so the typed text replaces it.
    void typeName(const QString& text)
    {
        click("txtProductName");
        QTest::keyClicks(control("txtNameInput"), text);
    }
};

TEST_F(SettingEditorsTest, EveryValueIsAcceptedWithinItsRangeAndRefusedWithItsMessage)
{
    using enum ProductSetting;
    const Record celsius = {0, 190, 30, 0};
    const Record noShakes = {1, 190, 0, 0};
    // The shakes add up to 4000 seconds, more than the longest cook time of 3600, so no cook time
    // can fit them.
    const Record longShakes = {1, 190, 1900, 2100};
    // 40 and 90 make 130 seconds: a cook time of 02:10 is just enough, 02:09 is one second short.
    const Record shakeSum130 = {1, 190, 40, 90};
    const Record noCookTime = {1, 0, 0, 0};
    const Record shake2Set = {1, 190, 0, 60};
    // Pairs of values on both sides of a limit. The time 19:00:00 is 68400 seconds, too many for
    // the 16-bit cook time: cut to 16 bits it would be 2864 and look valid, so the check has to
    // come before the value is narrowed. With the long shakes 01:00:01 breaks two rules and the
    // shake message wins, which fixes the order of the checks.
    const EditCase cases[] = {
        {"txtCookTemp", CookTemp, {}, u"31"_s, fahrenheitRange, {}, 335},
        {"txtCookTemp", CookTemp, {}, u"32"_s, {}, u"32°F"_s, 32},
        {"txtCookTemp", CookTemp, {}, u"375"_s, {}, u"375°F"_s, 375},
        {"txtCookTemp", CookTemp, {}, u"376"_s, fahrenheitRange, {}, 335},
        {"txtCookTemp", CookTemp, {}, u"600"_s, fahrenheitRange, {}, 335},
        {"txtCookTemp", CookTemp, celsius, u"0"_s, {}, u"0°C"_s, 0},
        {"txtCookTemp", CookTemp, celsius, u"190"_s, {}, u"190°C"_s, 190},
        {"txtCookTemp", CookTemp, celsius, u"191"_s, celsiusRange, {}, 335},
        {"txtCookTemp", CookTemp, celsius, u"600"_s, celsiusRange, {}, 335},
        {"txtCookFlex", CookFlex, {}, u"9"_s, {}, u"9"_s, 9},
        {"txtCookFlex", CookFlex, {}, u"10"_s, flexRange, {}, 4},
        {"txtCookTime", CookTime, noShakes, u"01:00:00"_s, {}, u"01:00:00"_s, 3600},
        {"txtCookTime", CookTime, noShakes, u"01:00:01"_s, cookTimeRange, {}, 190},
        {"txtCookTime", CookTime, noShakes, u"19:00:00"_s, cookTimeRange, {}, 190},
        {"txtCookTime", CookTime, shakeSum130, u"00:02:10"_s, {}, u"02:10"_s, 130},
        {"txtCookTime", CookTime, shakeSum130, u"00:02:09"_s, shakeSum, {}, 190},
        {"txtCookTime", CookTime, longShakes, u"01:00:01"_s, shakeSum, {}, 190},
        {"txtCookTime", CookTime, longShakes, u"01:00:00"_s, shakeSum, {}, 190},
        {"txtHoldTime", HoldTime, {}, u"01:39:00"_s, {}, u"01:39:00"_s, 5940},
        {"txtHoldTime", HoldTime, {}, u"01:39:01"_s, holdRange, {}, 420},
        {"txtShakeTime1", ShakeTime1, noCookTime, u"00:00:00"_s, shake1Alone, {}, 0},
        {"txtShakeTime1", ShakeTime1, {}, u"00:03:10"_s, shake1Alone, {}, 30},
        {"txtShakeTime1", ShakeTime1, shake2Set, u"00:00:59"_s, {}, u"00:59"_s, 59},
        {"txtShakeTime1", ShakeTime1, shake2Set, u"00:01:00"_s, shake1BelowShake2, {}, 0},
        {"txtShakeTime2", ShakeTime2, {}, u"00:00:00"_s, {}, u"00:00"_s, 0},
        {"txtShakeTime2", ShakeTime2, {}, u"00:00:31"_s, {}, u"00:31"_s, 31},
        {"txtShakeTime2", ShakeTime2, {}, u"00:00:30"_s, shake2AboveShake1, {}, 0},
        {"txtShakeTime2", ShakeTime2, noCookTime, u"00:00:00"_s, shake2AboveShake1, {}, 0},
    };
    for (const EditCase& item : cases) {
        SCOPED_TRACE(std::string(item.display) + " " + item.typed.toStdString() + " from record unit " +
                     std::to_string(item.record.tempUnit) + " cook " + std::to_string(item.record.cookTime) +
                     " shakes " + std::to_string(item.record.shakeTime1) + "/" +
                     std::to_string(item.record.shakeTime2));
        // All cases run in one test, so the library and the recorded messages have to be reset by
        // hand each time.
        ZK4Menus_loadDefaultLibrary();
        dialogs.messages.clear();
        start();
        // Comes after the start, so that the case's values are the ones in the record when the
        // editor opens.
        prepare(item.record);
        const QString before = shown(item.display);

        type(item);
        leaveEditor();

        if (item.message.isEmpty()) {
            EXPECT_THAT(dialogs.messages, IsEmpty());
            EXPECT_EQ(shown(item.display), item.shownAfter);
        } else {
            // Exactly one warning: a value that breaks several rules is reported once.
            EXPECT_THAT(dialogs.messages, ElementsAre(warningMessage(item.message)));
            EXPECT_EQ(shown(item.display), before);
        }
        EXPECT_EQ(ZK4Product_settingValue(product(0), item.setting), item.storedAfter);
        EXPECT_FALSE(control("nudDecimalInput")->isVisible());
        EXPECT_FALSE(control("dtpTimeInput")->isVisible());
    }
}

TEST_F(SettingEditorsTest, NumberEditorShowsANumberTypedBeyondItsMaximumAsTheMaximum)
{
    start();
    auto* editor = control<QSpinBox>("nudDecimalInput");

    typeNumber("txtCookTemp", u"600"_s);
    // A spin box may keep typed text unread until it loses the focus. This makes it read the text
    // now, and 600 becomes its maximum of 500.
    editor->interpretText();
    EXPECT_EQ(editor->value(), 500);
    leaveEditor();

    // The same spin box serves both settings, so opening it for the flex has to lower its maximum
    // to 100. The stored 200 is then shown as 100.
    product(0).cookFlex = 200;
    click("txtCookFlex");
    EXPECT_EQ(editor->value(), 100) << "a stored value beyond the editor opens at its maximum";
    EXPECT_EQ(editor->maximum(), 100);
}

TEST_F(SettingEditorsTest, EditorOpensOverItsDisplayWithTheStoredValue)
{
    start();
    click("txtCookTime");

    auto* editor = control<QDateTimeEdit>("dtpTimeInput");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->pos(), control("txtCookTime")->pos() + QPoint(0, 1));
    // The leading spaces belong to the editor's display format. The stored 190 seconds appear as
    // 00:03:10, with the hours written out.
    EXPECT_EQ(editor->text(), u"       00:03:10"_s);
}

TEST_F(SettingEditorsTest, RefusedValueLeavesTheStoredValueForTheNextOpening)
{
    start();
    typeNumber("txtCookTemp", u"400"_s);
    leaveEditor();
    // Without a refusal the rest would prove nothing, so the test ends here if 400 was accepted.
    ASSERT_EQ(dialogs.messages.size(), 1);

    click("txtCookTemp");
    EXPECT_EQ(control<QSpinBox>("nudDecimalInput")->value(), 335);
    EXPECT_EQ(shown("txtCookTemp"), u"335°F"_s);
}

TEST_F(SettingEditorsTest, ClickingAnotherDisplayCommitsTheOpenEditorFirst)
{
    start();
    typeNumber("txtCookTemp", u"350"_s);

    // One click does both: it commits and closes the number editor, then opens the time editor
    // with the focus.
    click("txtCookTime");

    EXPECT_EQ(product(0).cookTemp, 350);
    EXPECT_EQ(shown("txtCookTemp"), u"350°F"_s);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    QWidget* timeEditor = control("dtpTimeInput");
    EXPECT_TRUE(timeEditor->isVisible());
    EXPECT_TRUE(timeEditor->hasFocus());
    EXPECT_EQ(timeEditor->pos(), control("txtCookTime")->pos() + QPoint(0, 1));
}

TEST_F(SettingEditorsTest, ClickingAnotherRowCommitsIntoTheProductTheEditorWasOpenedFor)
{
    start();
    typeTime("txtHoldTime", u"00:05:00"_s);

    // The click moves the selection while the editor still belongs to product 0. The value has to
    // go there and not to the row just chosen.
    clickRow(3);

    EXPECT_EQ(product(0).holdTime, 300);
    EXPECT_EQ(product(3).holdTime, 0);
    EXPECT_EQ(window->currentProduct(), 3);
    EXPECT_EQ(shown("txtHoldTime"), u"00:00"_s);
    EXPECT_FALSE(control("dtpTimeInput")->isVisible());
}

TEST_F(SettingEditorsTest, EveryControlThatTakesTheFocusCommitsTheOpenEditor)
{
    for (const char* target : {"cbInputLanguage", "rbAIFDisabled", "btnImageList", "dgvMenuItems"}) {
        SCOPED_TRACE(target);
        // Puts 335 back, so that the 350 found later was committed in this round.
        ZK4Menus_loadDefaultLibrary();
        start();
        typeNumber("txtCookTemp", u"350"_s);

        // Row 0 is already the current one, so here the focus alone causes the commit, not a
        // change of product. The image button opens a modal dialog, which would block the test
        // without the helper.
        if (std::strcmp(target, "dgvMenuItems") == 0)
            clickRow(0);
        else if (std::strcmp(target, "btnImageList") == 0)
            EXPECT_TRUE(whileModalOpen([&] { click(target); }));
        else
            click(target);

        EXPECT_EQ(product(0).cookTemp, 350);
        EXPECT_FALSE(control("nudDecimalInput")->isVisible());
        // A click on the language box opens its list, which would catch the next round's clicks.
        // For the other targets this does nothing.
        control<QComboBox>("cbInputLanguage")->hidePopup();
    }
}

TEST_F(SettingEditorsTest, APopupIsNoLeave)
{
    start();
    typeNumber("txtCookTemp", u"340"_s);
    // A popup takes the keyboard while it is open. If that counted as leaving, the half-finished
    // value would be committed.
    QMenu popup;
    popup.addAction(u"item"_s);
    popup.popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(popup.isVisible());

    EXPECT_TRUE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(product(0).cookTemp, 335);
    popup.hide();
}

TEST_F(SettingEditorsTest, RefusalWhileMovingToAnotherRowStillMovesTheSelection)
{
    start();
    // 12 is above the flex limit of 10. The warning comes up in the middle of the click on the
    // row, and the move still has to be completed after it.
    typeNumber("txtCookFlex", u"12"_s);

    clickRow(3);

    EXPECT_THAT(dialogs.messages, ElementsAre(warningMessage(flexRange)));
    EXPECT_EQ(product(0).cookFlex, 4);
    EXPECT_EQ(window->currentProduct(), 3);
}

TEST_F(SettingEditorsTest, OpeningAMenuByMouseOrAccessKeyCommitsTheOpenEditor)
{
    start();
    auto* menuBar = control<QMenuBar>("msMain");
    auto* fileMenu = control<QMenu>("msiFile");
    auto* helpMenu = control<QMenu>("msiHelp");

    typeNumber("txtCookTemp", u"340"_s);
    // Menus of the menu bar are popups too, yet opening one has to commit, because a command in it
    // may work on the library.
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(fileMenu->menuAction()).center());
    EXPECT_TRUE(fileMenu->isVisible());
    EXPECT_EQ(product(0).cookTemp, 340);
    EXPECT_FALSE(control("nudDecimalInput")->isVisible());
    // The menu has to be closed before the second half, or it would take the clicks and keys meant
    // for the editor.
    fileMenu->hide();

    typeTime("txtHoldTime", u"00:08:00"_s);
    // The key goes to the editor, which has the focus, and still has to reach the menu bar as the
    // access key of Help.
    QTest::keyClick(control("dtpTimeInput"), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(helpMenu->isVisible());
    EXPECT_EQ(product(0).holdTime, 480);
    EXPECT_FALSE(control("dtpTimeInput")->isVisible());
    helpMenu->hide();
}

TEST_F(SettingEditorsTest, LosingTheActiveWindowIsNoLeave)
{
    start();
    typeNumber("txtCookTemp", u"340"_s);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    EXPECT_TRUE(control("nudDecimalInput")->isVisible());
    EXPECT_EQ(product(0).cookTemp, 335);

    // Back in the window the editor has the focus again with the typed 340 intact, and it is
    // stored only when the editor is really left.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(control("nudDecimalInput")->hasFocus());
    leaveEditor();
    EXPECT_EQ(product(0).cookTemp, 340);
}

TEST_F(SettingEditorsTest, NameEditorOpensOnTheStoredNameWithAllOfItSelected)
{
    start();
    // A second line of ten characters breaks the typing rules; the name still opens, and is stored back, as it is.
    setName(0, 6, u"ABCDE\nABCDEFGHIJ"_s);
    const QByteArray stored = nameField(0, 6);

    click("txtProductName");
    auto* box = control<CustomTextBox>("txtNameInput");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), u"ABCDE\r\nABCDEFGHIJ"_s);
    // 5 and 10 characters and the line break. A selection counts the break as one character,
    // although text() gives it as two.
    EXPECT_EQ(box->textCursor().selectedText().size(), 16);
    EXPECT_EQ(box->pos(), control("txtProductName")->pos() + QPoint(0, 1));

    leaveEditor();
    EXPECT_FALSE(box->isVisible());
    // Unchanged to the byte, so the \r\n of the box is turned back into the stored \n.
    EXPECT_EQ(nameField(0, 6), stored);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(SettingEditorsTest, CommittedNameIsStoredZeroFilledAndShownEverywhere)
{
    start();
    // A leftover byte well behind the new name, which needs only 5 bytes. It would survive if just
    // the text were copied into the field.
    product(0).names[6][20] = 'X';

    typeName(u"AB"_s);
    // Return starts the second line and does not close the editor.
    QTest::keyClick(control("txtNameInput"), Qt::Key_Return);
    QTest::keyClicks(control("txtNameInput"), u"CD"_s);
    leaveEditor();

    QByteArray expected("AB\nCD", 5);
    expected.append(ZK4_PRODUCT_NAME_SIZE - 5, '\0');
    EXPECT_EQ(nameField(0, 6), expected);
    EXPECT_EQ(shown("txtProductName"), u"AB\nCD"_s);
    EXPECT_EQ(productList()->item(0, 1)->text(), u"AB CD"_s);
    EXPECT_EQ(productList()->item(0, 1)->toolTip(), u"AB\nCD"_s);
}

TEST_F(SettingEditorsTest, DuplicateNameInTheSameLanguageIsRefused)
{
    start();
    // FISH is in the language being edited and CHIPS in another one, so only the first may clash
    // with a name typed for product 4.
    setName(2, 6, u"FISH"_s);
    setName(3, 0, u"CHIPS"_s);
    clickRow(4);
    const QByteArray stored = nameField(4, 6);

    typeName(u"FISH"_s);
    leaveEditor();
    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"Product name is duplicated!"_s)));
    EXPECT_EQ(nameField(4, 6), stored);
    EXPECT_FALSE(control("txtNameInput")->isVisible());

    // The second half needs an empty list, as the refusal is still recorded.
    dialogs.messages.clear();
    typeName(u"CHIPS"_s);
    leaveEditor();
    EXPECT_THAT(dialogs.messages, IsEmpty()) << "another language's name is no duplicate";
    EXPECT_EQ(shown("txtProductName"), u"CHIPS"_s);
}

TEST_F(SettingEditorsTest, EmptyNamesAreNeverDuplicates)
{
    start();
    // A second empty name has to exist in the same language, or emptying product 0 would clash
    // with nothing anyway.
    setName(7, 6, QString());

    click("txtProductName");
    // The whole name is selected on opening, so a single Delete empties the box.
    QTest::keyClick(control("txtNameInput"), Qt::Key_Delete);
    leaveEditor();

    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(nameField(0, 6), QByteArray(ZK4_PRODUCT_NAME_SIZE, '\0'));
    EXPECT_EQ(productList()->item(0, 1)->text(), QString());
}

} // namespace
