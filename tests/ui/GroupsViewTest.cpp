// The groups view on its own, over the working library: built, shown and driven by clicks and keys as the window
// shows it, with scripted dialogs and its own document and undo history.
#include "GroupsView.h"

#include "CustomTextBox.h"
#include "FakeUserDialogs.h"
#include "Library.h"
#include "MenuDocument.h"
#include "NameField.h"
#include "UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives a real GroupsView with simulated mouse and keys and then compares three things: what the
// widgets show, what the shared records hold, and which messages were asked. Two numberings meet
// here. A row of the group list is zero-based, while its record is slot row + 1, because slot 0
// belongs to the all-recipes entry. So row 1 is slot 2, with names[language][2], groupOn[2] and
// bit 2 of a product's groupMask. In the product grid, row and slot are the same number.
class GroupsViewTest : public ::testing::Test
{
protected:
    // The records are reached through global functions and outlive a test, so they are loaded
    // afresh here. Otherwise one test's deleted groups or changed masks would become the next
    // one's starting point.
    void SetUp() override { ZK4Menus_loadDefaultLibrary(); }

    // Shows a new view over the working records as a test has left them, in the language the editor starts in,
    // and makes it the active window, without which no focus moves and nothing commits.
    void showGroupsView()
    {
        // Tests with a table of cases call this repeatedly. The new view is built before the
        // assignment destroys the old one, so for a moment two views exist over the same dialogs
        // and document.
        view = std::make_unique<GroupsView>(dialogs, document);
        // Changes to the records that a test wants shown from the start must be made before this
        // call.
        view->showView(ZK4_START_LANGUAGE);
        QApplication::setActiveWindow(view.get());
        // A failed ASSERT returns from this helper only. The test that called it runs on with a
        // view that is not active, so later focus failures may be a consequence of this one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // Finds a child by both object name and type, at any depth. The default QWidget is enough for
    // clicking or asking whether a control is enabled. EXPECT_NE only records a failure, so a
    // wrong name or type still hands a null pointer to the caller.
    template <typename T = QWidget> T* control(const char* name) const
    {
        T* found = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // No position is given, so QTest clicks the centre of the widget.
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    static Product& product(int slot) { return ZK4Menus_getProductsMenu()->products[slot]; }

    QTableWidget* groupList() const { return control<QTableWidget>("dgvMenuGroups"); }
    QTableWidget* groupProducts() const { return control<QTableWidget>("dgvMenuGroupProducts"); }
    CustomTextBox* nameBox() const { return control<CustomTextBox>("txtGroupName"); }
    QRadioButton* groupOn() const { return control<QRadioButton>("rbGroupEnabled"); }
    QRadioButton* groupOff() const { return control<QRadioButton>("rbGroupDisabled"); }

    static ProductGroups_Tag& groups() { return *ZK4Menus_getProductGroups(); }

    // Takes a slot, not a list row, so callers that start from a row add 1. It reads the record
    // itself and therefore shows what was saved, whatever the name box displays at the time.
    static QString storedName(int slot, int language)
    {
        return Utility_convertUtf8ToUnicode(groups().names[language][slot], ZK4_GROUP_NAME_SIZE);
    }

    // Writes straight into the record, past the view's checks for empty, reserved or duplicate
    // names and past the undo history. Tests use it to create states the view itself would refuse.
    static void setStoredName(int slot, int language, const QString& name)
    {
        Utility_copyNameZeroFill(groups().names[language][slot], ZK4_GROUP_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(name));
    }

    // Returns -1 both when nothing is selected and when several rows are, so a comparison with a
    // row number also proves that the selection is single.
    int selectedGroupRow() const
    {
        const QModelIndexList rows = groupList()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    // A real click rather than a call that selects the row, because the click also takes the focus
    // from the name box and so commits a name being edited. The row needs an item in column 1,
    // whose centre is the target.
    void clickGroup(int row)
    {
        QTableWidget* list = groupList();
        // visualItemRect is in viewport coordinates, so the event has to go to the viewport and
        // not to the table around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
    }

    void clickProduct(int row, int column = 2, Qt::MouseButton button = Qt::LeftButton)
    {
        QTableWidget* list = groupProducts();
        // The grid has 40 rows, and the rectangle of a row scrolled out of sight lies outside the
        // viewport. The scrolling must come before the rectangle is asked for, since it moves the
        // item.
        list->scrollToItem(list->item(row, column));
        QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row, column)).center());
    }

    bool isChecked(int row) const { return groupProducts()->item(row, 1)->checkState() == Qt::Checked; }

    // Lists the ticked rows in ascending order, which are also product slots. The result can be
    // compared directly with the products whose groupMask has the selected group's bit.
    std::vector<int> checkedProducts() const
    {
        std::vector<int> rows;
        for (int row = 0; row < ZK4_PRODUCT_COUNT; ++row) {
            if (isChecked(row))
                rows.push_back(row);
        }
        return rows;
    }

    // Bold type in the name column marks a group that is switched on, that is, whose groupOn flag
    // is exactly 1.
    bool isBold(int row) const { return groupList()->item(row, 1)->font().bold(); }

    // Picks a language from the groups view's language box, with the mouse and the keys.
    void chooseLanguage(int language) { chooseEntry(control<QComboBox>("cbGroupLanguage"), language); }

    // Clicks into the name box and types over its whole text.
    void typeName(const QString& text)
    {
        // The click gives the box the focus. Without it there would be no later focus change, and
        // so no save.
        QTest::mouseClick(nameBox()->viewport(), Qt::LeftButton);
        ASSERT_TRUE(nameBox()->hasFocus());
        // Selecting everything and deleting it first makes an empty text a usable argument: the
        // box is then left empty, which is how the refusal of an empty name is tested.
        QTest::keyClick(nameBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(nameBox(), Qt::Key_Backspace);
        typeText(nameBox(), text);
    }

    // Enter moves the focus to the group list, and leaving the box is what saves or refuses the
    // name. After this call the record or the recorded messages can be checked at once.
    void typeNameAndEnter(const QString& text)
    {
        typeName(text);
        QTest::keyClick(nameBox(), Qt::Key_Return);
    }

    // The exact question expected before a deletion. A test that reaches it queues its answer
    // before the click or key, because the question is asked while that event is still being
    // handled.
    const RecordedMessage deleteQuestion =
        questionMessage(u"Delete selected group?"_s, u"Delete..."_s, UserDialogs::Buttons::YesNo);
    const RecordedMessage emptyName = plainMessage(u"Group name could not be empty!"_s);

    FakeUserDialogs dialogs;
    // Over the working records as the test leaves them, with a history of its own.
    MenuDocument document{QStringList{}};
    // Declared last and therefore destroyed first, while the dialogs and the document it was built
    // with still exist.
    std::unique_ptr<GroupsView> view;
};

TEST_F(GroupsViewTest, BuiltInLibraryShowsThreeGroupsWithTheFirstSelected)
{
    showGroupsView();

    ASSERT_EQ(groupList()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(groupList()->item(row, 0)->text(), QString::number(row + 1));
        EXPECT_EQ(groupList()->item(row, 1)->text(), storedName(row + 1, ZK4_KOREAN));
        EXPECT_FALSE(isBold(row));
    }
    EXPECT_EQ(selectedGroupRow(), 0);
    EXPECT_EQ(nameBox()->szGetText(), u"아침식사"_s);
    // Ten characters is the limit for Korean. It depends on the language: the Katakana case
    // further down expects 9.
    EXPECT_EQ(nameBox()->maxLength(), 10);
    EXPECT_TRUE(nameBox()->isEnabled());
    EXPECT_TRUE(control("pnlGroupEnable")->isEnabled());
    EXPECT_TRUE(groupOff()->isChecked());
    EXPECT_EQ(control<QComboBox>("cbGroupLanguage")->currentIndex(), ZK4_KOREAN);

    EXPECT_EQ(checkedProducts(), (std::vector<int>{8, 9, 10})) << "the products with bit 1 of groupMask";
    // The first column counts from 1, so the last of the 40 rows, row 39, reads 40.
    EXPECT_EQ(groupProducts()->item(39, 0)->text(), u"40"_s);
    // As stored: the line break stays a line break, unlike the product list of the products view.
    EXPECT_EQ(groupProducts()->item(1, 2)->text(), u"치킨\n드럼스틱"_s);
    // Rows 12 and 13 are neighbours on either side of the distinction: 12 is enabled and has no
    // brush of its own, 13 is disabled and shaded across all three columns.
    EXPECT_EQ(groupProducts()->item(12, 1)->background().style(), Qt::NoBrush) << "enabled: the window colour";
    for (int column = 0; column < 3; ++column) {
        const QBrush shade = groupProducts()->item(13, column)->background();
        EXPECT_EQ(shade.style(), Qt::SolidPattern) << "disabled products are shaded";
        EXPECT_NE(shade.color(), groupProducts()->palette().color(QPalette::Base));
    }
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(GroupsViewTest, ALeftClickAnywhereOnARowTogglesMembershipOnce)
{
    showGroupsView();
    // 0x0D is binary 1101: bits 0, 2 and 3 are set and bit 1, the selected first group, is clear.
    // One toggle gives 1111, or 0x0F, and a second returns to 0x0D. The other bits must survive
    // both.
    ASSERT_EQ(product(0).groupMask, 0x0D);

    // The number, the check box itself and the name: each click toggles once, through the handler alone.
    for (int column : {0, 1, 2}) {
        clickProduct(0, column);
        // Checked after the first click as well as the second. If the check box also reacted by
        // itself, the two toggles would cancel out, and looking only at the end state would not
        // reveal it.
        EXPECT_TRUE(isChecked(0)) << column;
        EXPECT_EQ(product(0).groupMask, 0x0F) << column;
        clickProduct(0, column);
        EXPECT_FALSE(isChecked(0)) << column;
        EXPECT_EQ(product(0).groupMask, 0x0D) << column;
    }

    clickProduct(0, 2, Qt::RightButton);
    EXPECT_FALSE(isChecked(0));
    EXPECT_EQ(product(0).groupMask, 0x0D) << "only the left button toggles";
    EXPECT_FALSE(groupProducts()->selectionModel()->hasSelection()) << "the list never shows a selection";
}

// Two quick clicks must count as two toggles, so the product ends as it began. The state between
// them is checked too, or a view that ignored both presses would pass.
TEST_F(GroupsViewTest, ADoubleClickTogglesTwice)
{
    showGroupsView();
    QWidget* viewport = groupProducts()->viewport();
    const QPoint centre = groupProducts()->visualItemRect(groupProducts()->item(0, 2)).center();

    // The second press of a double click arrives as a double-click event of its own.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(isChecked(0));
    // Built by hand so that the second press is certain to be a double-click event, with the same
    // position given both in the viewport and on the screen.
    QMouseEvent second(QEvent::MouseButtonDblClick, centre, viewport->mapToGlobal(centre), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &second);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);

    EXPECT_FALSE(isChecked(0));
    EXPECT_EQ(product(0).groupMask, 0x0D);
}

TEST_F(GroupsViewTest, SpaceTogglesTheProductOfTheCurrentRow)
{
    showGroupsView();
    QTableWidget* list = groupProducts();
    list->setFocus(Qt::TabFocusReason);
    // Ctrl+Home puts the current cell in the first row and Down moves it to row 1, so the key must
    // act on the current row and not simply on the first.
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    // The grid has a current row but no selection, so the space bar has to go by the current row.
    EXPECT_TRUE(list->selectedItems().isEmpty());

    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(isChecked(1));
    EXPECT_EQ(product(1).groupMask, 0x0F);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(isChecked(1));
    EXPECT_EQ(product(1).groupMask, 0x0D);
}

TEST_F(GroupsViewTest, ClicksOnADisabledProductChangeNothing)
{
    // Product 20 is disabled in the built-in library. Bit 1 is clear in 0x01, so a click that got
    // through would turn the mask into 0x03 and tick the box.
    product(20).groupMask = 0x01;
    showGroupsView();

    clickProduct(20, 0);
    clickProduct(20, 2);

    EXPECT_FALSE(isChecked(20));
    EXPECT_EQ(product(20).groupMask, 0x01);
}

TEST_F(GroupsViewTest, SelectingAnotherGroupShowsItsMembers)
{
    showGroupsView();

    clickGroup(1);
    EXPECT_EQ(nameBox()->szGetText(), u"점심식사"_s);
    EXPECT_EQ(checkedProducts(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}));

    clickProduct(12);
    // Group row 1 is slot 2, hence bit 2 with the value 0x04. Product 12 was a member, and taking
    // the bit out of 0x0D leaves 0x09. A toggle of bit 1 instead would have given 0x0F.
    EXPECT_EQ(product(12).groupMask, 0x09) << "the click acts on the selected group, bit 2";

    clickGroup(0);
    EXPECT_EQ(checkedProducts(), (std::vector<int>{8, 9, 10}));
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

// Deleting slot 2 of three closes the gap: names, flag and membership bits of slot 3 move to slot
// 2, and slot 3 is cleared. In the masks of enabled products the bit of the deleted group drops
// out and the bits above it shift down by one.
TEST_F(GroupsViewTest, DeletingTheMiddleGroupMovesTheLaterOneDown)
{
    // Member of groups 1 and 3: bit 3 moves to bit 2, so 1011 becomes 0111. The next product is in
    // group 2 only: its bit 2 goes and nothing follows it, so 0101 becomes 0001. Bit 0 stays put
    // in both.
    product(0).groupMask = 0b1011;
    product(1).groupMask = 0b0101;
    product(20).groupMask = 0b1110; // stray bits of a disabled product, from some file
    groups().groupOn[3] = 1;
    // A copy, needed later because the deletion overwrites the slots whose old names are compared.
    const ProductGroups_Tag before = groups();
    showGroupsView();
    clickGroup(1);
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);

    click("btnDeleteGroup");

    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
    EXPECT_EQ(groups().groupCount, 2);
    ASSERT_EQ(groupList()->rowCount(), 2);
    EXPECT_EQ(groupList()->item(0, 0)->text(), u"1"_s);
    EXPECT_EQ(groupList()->item(1, 0)->text(), u"2"_s);
    EXPECT_EQ(groupList()->item(1, 1)->text(), u"전환"_s);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
        // The names move in all languages, not just in the one shown, and the freed slot is zero
        // over its whole length.
        EXPECT_EQ(storedName(2, language),
                  Utility_convertUtf8ToUnicode(before.names[language][3], ZK4_GROUP_NAME_SIZE));
        EXPECT_EQ(std::memcmp(groups().names[language][3], std::array<char, ZK4_GROUP_NAME_SIZE>{}.data(),
                              ZK4_GROUP_NAME_SIZE),
                  0);
    }
    EXPECT_EQ(groups().groupOn[2], 1) << "the flag moves down with its group";
    EXPECT_EQ(groups().groupOn[3], 0);
    EXPECT_EQ(product(0).groupMask, 0b0111);
    EXPECT_EQ(product(1).groupMask, 0b0001);
    // Masks of disabled products are left alone by the deletion. Bit 2 of 1110 is set, so product
    // 20 now counts as a member of the group that moved into slot 2, which is why it appears in
    // the list of ticked rows below.
    EXPECT_EQ(product(20).groupMask, 0b1110);

    EXPECT_EQ(selectedGroupRow(), 1) << "the same row, now the group that followed";
    EXPECT_EQ(nameBox()->szGetText(), u"전환"_s);
    EXPECT_TRUE(groupOn()->isChecked());
    EXPECT_TRUE(isBold(1));
    EXPECT_FALSE(isBold(0));
    EXPECT_EQ(checkedProducts(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20}))
        << "the check boxes show the masks, the stray bits of a disabled product too";
}

TEST_F(GroupsViewTest, DeleteAnsweredNoChangesNothing)
{
    showGroupsView();
    clickGroup(1);
    // Both records are copied, since a deletion would change the groups and the masks of the
    // products. The copies are taken after the click on the group and before the question.
    const ProductGroups_Tag before = groups();
    const ProductLibrary library = *ZK4Menus_getProductsMenu();
    dialogs.answers.enqueue(UserDialogs::Answer::No);

    click("btnDeleteGroup");

    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
    EXPECT_EQ(std::memcmp(&before, &groups(), sizeof before), 0);
    EXPECT_EQ(std::memcmp(&library, ZK4Menus_getProductsMenu(), sizeof library), 0);
    EXPECT_EQ(groupList()->rowCount(), 3);
    EXPECT_EQ(selectedGroupRow(), 1);
}

TEST_F(GroupsViewTest, DeleteKeyDeletesUnlessTheNameBoxHasTheFocus)
{
    showGroupsView();

    QTest::mouseClick(nameBox()->viewport(), Qt::LeftButton);
    // The caret goes to the start so that Delete has a character to its right to remove. The name
    // losing its first syllable shows that the key reached the box and was not taken as a command
    // to delete the group.
    QTest::keyClick(nameBox(), Qt::Key_Home);
    QTest::keyClick(nameBox(), Qt::Key_Delete);
    EXPECT_EQ(nameBox()->szGetText(), u"침식사"_s) << "the key went on to the box";
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // The last group: the selection moves to the new last one. The click on the list saves the edit first.
    clickGroup(2);
    EXPECT_EQ(storedName(1, ZK4_KOREAN), u"침식사"_s);
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);
    // The preceding click left the focus on the group list, so the same key now means the selected
    // group.
    QTest::keyClick(groupList(), Qt::Key_Delete);

    EXPECT_THAT(dialogs.messages, ElementsAre(deleteQuestion));
    EXPECT_EQ(groupList()->rowCount(), 2);
    // Row 2 was the last and no longer exists, so the selection falls back to row 1. When a later
    // group exists, the row number stays the same instead.
    EXPECT_EQ(selectedGroupRow(), 1);
    EXPECT_EQ(nameBox()->szGetText(), u"점심식사"_s);
}

TEST_F(GroupsViewTest, DeletingTheOnlyGroupEmptiesTheView)
{
    groups().groupCount = 1;
    // The only group is switched on, so the radio buttons have to go from on to off when it is
    // deleted, although no group is left to take a flag from.
    groups().groupOn[1] = 1;
    showGroupsView();
    ASSERT_TRUE(groupOn()->isChecked());
    dialogs.answers.enqueue(UserDialogs::Answer::Yes);

    click("btnDeleteGroup");

    EXPECT_EQ(groups().groupCount, 0);
    EXPECT_EQ(groupList()->rowCount(), 0);
    EXPECT_EQ(nameBox()->szGetText(), QString());
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_FALSE(control("lblGroupName")->isEnabled());
    EXPECT_FALSE(control("pnlGroupEnable")->isEnabled());
    EXPECT_TRUE(groupOff()->isChecked());

    // Without a selected group there is no bit to toggle. The mask is compared with its own
    // earlier value, as the deletion may already have changed it.
    const std::uint8_t mask = product(0).groupMask;
    clickProduct(0);
    EXPECT_EQ(product(0).groupMask, mask) << "no group, so no click changes a mask";
    EXPECT_FALSE(isChecked(0));
    // The question of the first deletion is still recorded. It is cleared so that the check below
    // sees only what the next key press causes.
    dialogs.messages.clear();
    QTest::keyClick(groupList(), Qt::Key_Delete);
    EXPECT_THAT(dialogs.messages, IsEmpty()) << "nothing selected, nothing asked";
}

TEST_F(GroupsViewTest, SwitchingAGroupOnSwitchesTheOthersOff)
{
    // Slot 0, the all-recipes entry, starts on together with group 1. Switching group 2 on must
    // clear both, since slot 0 counts among the others although the list has no row for it.
    groups().groupOn[0] = 1;
    groups().groupOn[1] = 1;
    showGroupsView();
    EXPECT_TRUE(groupOn()->isChecked());
    EXPECT_TRUE(isBold(0));

    clickGroup(1);
    EXPECT_TRUE(groupOff()->isChecked());
    click("rbGroupEnabled");

    EXPECT_THAT(groups().groupOn, ElementsAre(0, 0, 1, 0, 0, 0, 0, 0));
    EXPECT_FALSE(isBold(0));
    EXPECT_TRUE(isBold(1));
    EXPECT_FALSE(isBold(2));

    // Switching off touches just the selected group and puts no other one on in its place, so
    // having no group on is a valid state.
    click("rbGroupDisabled");
    EXPECT_THAT(groups().groupOn, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(isBold(1));
}

TEST_F(GroupsViewTest, AddingAGroupSelectsItEmptyAndFocusesItsName)
{
    // Slot 4 lies just past the count of 3 and is filled with leftovers: a flag, a French name and
    // a membership bit. Adding a group takes this slot into use and must clear the flag and the
    // names, but it leaves the products' masks alone. Product 0 is therefore a member of the new
    // group from the start.
    groups().groupOn[4] = 1;
    setStoredName(4, ZK4_FRENCH, u"STALE"_s);
    product(0).groupMask |= 1u << 4;
    showGroupsView();

    click("btnAddGroup");

    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(groups().groupCount, 4);
    ASSERT_EQ(groupList()->rowCount(), 4);
    EXPECT_EQ(groupList()->item(3, 0)->text(), u"4"_s);
    EXPECT_EQ(groupList()->item(3, 1)->text(), QString());
    EXPECT_EQ(selectedGroupRow(), 3);
    EXPECT_EQ(groups().groupOn[4], 0);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        EXPECT_EQ(groups().names[language][4][0], 0) << language;
    EXPECT_TRUE(groupOff()->isChecked());
    EXPECT_EQ(checkedProducts(), std::vector<int>{0}) << "bit 4 was left as it was";
    EXPECT_EQ(nameBox()->szGetText(), QString());
    EXPECT_TRUE(nameBox()->hasFocus());
}

TEST_F(GroupsViewTest, AnEighthGroupIsRefused)
{
    // Seven is the most that fits: groupOn has eight entries and slot 0 is not available to a
    // group. The refusal must come before anything is written, which the byte comparison checks.
    groups().groupCount = 7;
    showGroupsView();
    const ProductGroups_Tag before = groups();

    click("btnAddGroup");

    EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(u"Can not add new group. Max groups count reached!"_s)));
    EXPECT_EQ(std::memcmp(&before, &groups(), sizeof before), 0);
    EXPECT_EQ(groupList()->rowCount(), 7);
    EXPECT_TRUE(nameBox()->hasFocus());
}

// A count out of range, as a file might hold, is shown as an empty list but not corrected in the
// record. Merely looking at the groups must not change them.
TEST_F(GroupsViewTest, AGroupCountAboveSevenOpensAsNoGroups)
{
    groups().groupCount = 9;
    showGroupsView();

    EXPECT_EQ(groups().groupCount, 9) << "showing the groups writes nothing";
    EXPECT_EQ(groupList()->rowCount(), 0);
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_TRUE(groupOff()->isChecked());
    EXPECT_EQ(storedName(1, ZK4_KOREAN), u"아침식사"_s) << "the slots keep their names";
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(GroupsViewTest, ShowingAndBrowsingTheGroupsWritesNothing)
{
    // On/off flags as files hold them, which the view shows as they are: more than one group on, a flag that is
    // neither 0 nor 1, the all-recipes slot on, a flag in a slot the count leaves out. One view shows them in turn,
    // as the window's does, so a view without groups follows one that showed "Group ON".
    struct Case
    {
        const char* what;
        std::uint8_t groupCount;
        std::array<std::uint8_t, 8> groupOn;
    };
    const Case cases[] = {
        {"the all-recipes slot and group 1 on, group 2 flagged 2", 3, {1, 1, 2, 0, 0, 0, 0, 0}},
        {"a count above seven, slots 1 and 3 on", 9, {0, 1, 0, 1, 0, 0, 0, 0}},
        {"groups 2 and 3 on", 3, {0, 0, 1, 1, 0, 0, 0, 0}},
        {"group 1 on", 3, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"no group, yet slot 1 on", 0, {0, 1, 0, 0, 0, 0, 0, 0}},
    };
    // One view serves the whole table, and the order of the cases matters: group 1 is on at the
    // end of the first and the fourth case, and the case after each shows no groups. The radio
    // buttons then change without a user having clicked them.
    showGroupsView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZK4Menus_loadDefaultLibrary();
        groups().groupCount = c.groupCount;
        std::copy(c.groupOn.begin(), c.groupOn.end(), groups().groupOn);
        // Copied after the case is set up and before showView, so that a write made by showing the
        // view is caught as well as one made by browsing.
        const ProductGroups_Tag before = groups();
        const ProductLibrary library = *ZK4Menus_getProductsMenu();
        view->showView(ZK4_START_LANGUAGE);

        // From the last group to the first, so each case ends where the view opens: on group 1.
        for (int row = groupList()->rowCount() - 1; row >= 0; --row) {
            clickGroup(row);
            // The comparison is with 1, not with non-zero: in the first case group 2 has the flag
            // 2 and must be shown as off, and its 2 must still be there afterwards.
            EXPECT_EQ(groupOn()->isChecked(), c.groupOn[row + 1] == 1) << row;
        }
        for (int row = 0; row < groupList()->rowCount(); ++row)
            EXPECT_EQ(isBold(row), c.groupOn[row + 1] == 1) << row;

        EXPECT_EQ(std::memcmp(&before, &groups(), sizeof before), 0);
        EXPECT_EQ(std::memcmp(&library, ZK4Menus_getProductsMenu(), sizeof library), 0);
        // A change recorded and then reversed would leave equal bytes, so the undo history is
        // checked on its own.
        EXPECT_FALSE(document.canUndo()) << document.undoText().toStdString();
    }
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

// Everything a cell of a grid shows, row by row, and which group row is selected.
std::vector<std::string> shownCells(const QTableWidget* grid)
{
    std::vector<std::string> cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            // A position without an item gets a text of its own, so it does not compare equal to
            // an item that is there but empty.
            if (!item) {
                cells.push_back("no cell");
                continue;
            }
            QString shown = QStringLiteral("%1,%2: %3").arg(row).arg(column).arg(item->text());
            for (int role : {Qt::CheckStateRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole, Qt::ToolTipRole,
                             Qt::TextAlignmentRole}) {
                // A role that was not set is written as a dash, which keeps it apart from one that
                // is set but converts to an empty text.
                const QVariant value = item->data(role);
                shown += QStringLiteral(" | ") + (value.isValid() ? value.toString() : QStringLiteral("-"));
                // A brush in a QVariant has no text form, so the colour's name is added. Otherwise
                // two differently shaded cells would look the same here.
                if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
                    shown += value.value<QBrush>().color().name();
            }
            cells.push_back(shown.toStdString());
        }
    }
    for (const QModelIndex& selected : grid->selectionModel()->selectedRows())
        cells.push_back("selected " + std::to_string(selected.row()));
    return cells;
}

TEST_F(GroupsViewTest, AViewShownAgainShowsWhatANewViewShows)
{
    // The records change under a view while it is hidden (an undo, a file opened, the products view's edits); one
    // view shown after each change must show every cell as a view made for those records does.
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing: product(),
        // groups() and setStoredName() are static.
        void (*change)();
    };
    // The changes build on one another, as the library is reloaded only by the last case. When one
    // group is left, for example, the flag of group 2 from the case before is still set in its
    // slot, and it comes into view again when the count rises to seven.
    const Case cases[] = {
        {"a product disabled, a disabled one enabled and put in group 1",
         [] {
             product(8).enabled = 0;
             product(8).groupMask = 1;
             product(13).enabled = 1;
             product(13).groupMask = 0b11;
         }},
        {"names changed, one on two lines",
         [] {
             Utility_copyNameZeroFill(product(0).names[ZK4_KOREAN], ZK4_PRODUCT_NAME_SIZE,
                                      Utility_convertUnicodeToUtf8(u"감자\n튀김"_s));
             setStoredName(2, ZK4_KOREAN, u"점심"_s);
         }},
        {"group 2 on", [] { groups().groupOn[2] = 1; }},
        {"one group left", [] { groups().groupCount = 1; }},
        {"no groups", [] { groups().groupCount = 0; }},
        {"seven groups, the last on",
         [] {
             groups().groupCount = 7;
             groups().groupOn[7] = 1;
             for (int slot = 4; slot <= 7; ++slot)
                 setStoredName(slot, ZK4_KOREAN, QStringLiteral("G%1").arg(slot));
         }},
        {"the built-in library again", [] { ZK4Menus_loadDefaultLibrary(); }},
    };
    showGroupsView();
    // Starts the old view on its last group, whereas a new view opens on the first. The selected
    // rows are part of the comparison, so a selection kept from before would show up as a
    // difference.
    clickGroup(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->hide();
        c.change();
        view->showView(ZK4_START_LANGUAGE);
        // Lets events that are already waiting be handled, in both views alike, before cells and
        // row heights are compared.
        QTest::qWait(0);

        GroupsView fresh(dialogs, document);
        fresh.showView(ZK4_START_LANGUAGE);
        QTest::qWait(0);
        for (const char* grid : {"dgvMenuGroups", "dgvMenuGroupProducts"}) {
            const auto* freshGrid = fresh.findChild<QTableWidget*>(QString::fromLatin1(grid));
            EXPECT_EQ(shownCells(control<QTableWidget>(grid)), shownCells(freshGrid)) << grid;
            // Heights are not in the cell texts. They matter here because one change gives a
            // product a name on two lines, and later the one view has to show other names in the
            // same rows.
            for (int row = 0; row < freshGrid->rowCount(); ++row)
                EXPECT_EQ(control<QTableWidget>(grid)->rowHeight(row), freshGrid->rowHeight(row)) << grid << row;
        }
        EXPECT_EQ(nameBox()->szGetText(), fresh.findChild<CustomTextBox*>(u"txtGroupName"_s)->szGetText());
        EXPECT_EQ(groupOn()->isChecked(), fresh.findChild<QRadioButton*>(u"rbGroupEnabled"_s)->isChecked());
        // The name box can be used exactly when there is a group to name, in both directions: it
        // must come back to life after the case without groups.
        EXPECT_EQ(nameBox()->isEnabled(), groupList()->rowCount() > 0);
    }
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(GroupsViewTest, SavedNamesAndRefusals)
{
    struct Case
    {
        int language;
        int group;
        QString typed;
        QString message; // empty when the name is stored
    };
    // A reserved name counts only in its own language, so "all recipe" is refused in English but
    // stored in German. The last case is about bytes: its ten Hangul syllables pass the box's
    // limit of ten characters but take 3 bytes each in UTF-8, 30 in total, while the ten Latin
    // letters of "all recipe" take 10 and fit.
    const Case cases[] = {
        {ZK4_ENGLISH, 0, u"all recipe"_s, u"\"all recipe\" group name is reserved!"_s},
        {ZK4_GERMAN, 0, u"all recipe"_s, QString()},
        {ZK4_GERMAN, 0, u"Alle Rezep"_s, u"\"Alle Rezep\" group name is reserved!"_s},
        {ZK4_ENGLISH, 0, u"Lunch"_s, QString()}, // group 2 is LUNCH: the duplicate test is exact
        {ZK4_ENGLISH, 2, u"LUNCH"_s, u"Group name is duplicated!"_s},
        {ZK4_ENGLISH, 0, u"BREAKFAST"_s, QString()}, // its own name
        {ZK4_ENGLISH, 0, QString(), u"Group name could not be empty!"_s},
        {ZK4_KOREAN, 0, u"가나다라마바사아자차"_s, u"Group name is too long!"_s},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.typed.toStdString() + " in language " + std::to_string(item.language));
        dialogs.messages.clear();
        // Some cases store their name, so the library is reloaded. Otherwise the "Lunch" of one
        // case would be the starting point of the next.
        ZK4Menus_loadDefaultLibrary();
        showGroupsView();
        if (item.language != ZK4_KOREAN)
            chooseLanguage(item.language);
        clickGroup(item.group);
        // Read after the language and the group are chosen and before typing, as the name that a
        // refusal must bring back.
        const QString before = storedName(item.group + 1, item.language);

        typeNameAndEnter(item.typed);

        EXPECT_TRUE(groupList()->hasFocus()) << "Enter hands the focus to the group list";
        if (item.message.isEmpty()) {
            EXPECT_THAT(dialogs.messages, IsEmpty());
            EXPECT_EQ(storedName(item.group + 1, item.language), item.typed);
            EXPECT_EQ(groupList()->item(item.group, 1)->text(), item.typed);
            EXPECT_EQ(nameBox()->szGetText(), item.typed);
        } else {
            EXPECT_THAT(dialogs.messages, ElementsAre(plainMessage(item.message)));
            EXPECT_EQ(storedName(item.group + 1, item.language), before);
            EXPECT_EQ(nameBox()->szGetText(), before) << "the box shows the stored name again";
        }
    }
}

TEST_F(GroupsViewTest, LeavingTheNameBoxWithoutAChangeKeepsTheStoredBytes)
{
    // Bytes of 0xFF are not valid UTF-8, so the text in the box cannot be turned back into them.
    // Saving it unchanged would still alter the record, so leaving the box must not write unless
    // the user has edited it.
    std::memset(groups().names[ZK4_KOREAN][1], '\xFF', ZK4_GROUP_NAME_SIZE);
    const ProductGroups_Tag before = groups();
    showGroupsView();

    QTest::mouseClick(nameBox()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(nameBox()->hasFocus());
    QTest::keyClick(nameBox(), Qt::Key_Tab);

    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(std::memcmp(&before, &groups(), sizeof before), 0);
}

// A group whose names are empty in all languages takes its first name in all of them. From then on
// a name goes only to the language it was typed in, so French changes while English and Korean
// keep "Snacks".
TEST_F(GroupsViewTest, AFirstNameFillsEveryLanguageALaterOneOnlyItsOwn)
{
    showGroupsView();
    chooseLanguage(ZK4_ENGLISH);
    click("btnAddGroup");
    ASSERT_TRUE(nameBox()->hasFocus());

    typeText(nameBox(), u"Snacks"_s);
    QTest::keyClick(nameBox(), Qt::Key_Return);
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        EXPECT_EQ(storedName(4, language), u"Snacks"_s) << language;
    EXPECT_EQ(groupList()->item(3, 1)->text(), u"Snacks"_s);

    chooseLanguage(ZK4_FRENCH);
    EXPECT_EQ(selectedGroupRow(), 3);
    typeNameAndEnter(u"Gouter"_s);
    EXPECT_EQ(storedName(4, ZK4_FRENCH), u"Gouter"_s);
    EXPECT_EQ(storedName(4, ZK4_ENGLISH), u"Snacks"_s);
    EXPECT_EQ(storedName(4, ZK4_KOREAN), u"Snacks"_s);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(GroupsViewTest, ANameBeingEditedIsSavedInItsLanguageBeforeTheLanguageChanges)
{
    showGroupsView();
    typeName(u"Brunch"_s);

    // Opening the language box takes the focus from the name box. The save must happen while the
    // language is still Korean, or "Brunch" would replace the English name, and reloading first
    // would lose it.
    chooseLanguage(ZK4_ENGLISH);

    EXPECT_EQ(storedName(1, ZK4_KOREAN), u"Brunch"_s);
    EXPECT_EQ(storedName(1, ZK4_ENGLISH), u"BREAKFAST"_s);
    EXPECT_EQ(nameBox()->szGetText(), u"BREAKFAST"_s);
    EXPECT_EQ(groupList()->item(1, 1)->text(), u"LUNCH"_s);
    EXPECT_EQ(groupProducts()->item(0, 2)->text(), u"French\nFries"_s);
}

TEST_F(GroupsViewTest, ButtonsAndTheGroupListCommitTheNameFirst)
{
    showGroupsView();

    typeName(u"Brunch"_s);
    clickGroup(1);
    EXPECT_EQ(storedName(1, ZK4_KOREAN), u"Brunch"_s);
    // The name belongs to the row that was selected when it was typed, not to the one just
    // clicked: "Brunch" goes to row 0 although row 1 is selected by now.
    EXPECT_EQ(groupList()->item(0, 1)->text(), u"Brunch"_s);
    EXPECT_EQ(nameBox()->szGetText(), u"점심식사"_s);

    typeName(u"Tea"_s);
    click("btnAddGroup");
    EXPECT_EQ(storedName(2, ZK4_KOREAN), u"Tea"_s);
    EXPECT_EQ(groups().groupCount, 4);

    // The new group has no name yet: leaving its box for "Delete Group" refuses the empty name first.
    dialogs.answers.enqueue(UserDialogs::Answer::No);
    click("btnDeleteGroup");
    // The order matters: the refusal comes from the name box losing the focus, the question from
    // the button's own click that follows.
    EXPECT_THAT(dialogs.messages, ElementsAre(emptyName, deleteQuestion));
}

TEST_F(GroupsViewTest, EscapeInTheNameBoxPutsBackTheStoredNameAndSavesNothing)
{
    struct Case
    {
        const char* what;
        // A std::function, since these lambdas capture the fixture to click in its view.
        std::function<void()> prepare; // selects the group whose name is typed over, the box not yet focused
        QString stored;
    };
    const Case cases[] = {
        {"a named group", [this] { clickGroup(1); }, u"점심식사"_s},
        // Leaving this box for anything else refuses the empty name; Escape is no leave that asks for a name.
        {"a new group without a name", [this] { click("btnAddGroup"); }, QString()},
        // A file may bring two groups of one name, which a save of that name refuses.
        {"a name another group has too", [this] { clickGroup(2); }, u"점심식사"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZK4Menus_loadDefaultLibrary();
        // Gives group 3 the name of group 2 without passing the check for duplicates. If Escape
        // saved the restored text instead of just showing it, the third case would report a
        // duplicate and the second an empty name.
        setStoredName(3, ZK4_KOREAN, u"점심식사"_s);
        dialogs.messages.clear();
        showGroupsView();
        c.prepare();
        const ProductGroups_Tag before = groups();
        // Compared with itself later rather than expected to be false, because the document is
        // shared by the cases and earlier ones have already saved names.
        const bool couldUndo = document.canUndo();

        typeName(u"Brunch"_s);
        QTest::keyClick(nameBox(), Qt::Key_Escape);

        EXPECT_EQ(nameBox()->szGetText(), c.stored);
        EXPECT_TRUE(groupList()->hasFocus()) << "Escape ends the editing as Enter does";
        EXPECT_THAT(dialogs.messages, IsEmpty());
        EXPECT_EQ(std::memcmp(&before, &groups(), sizeof before), 0);
        EXPECT_EQ(document.canUndo(), couldUndo);

        // The box goes on as before: typing again and leaving it saves.
        typeNameAndEnter(u"Tea"_s);
        EXPECT_EQ(nameBox()->szGetText(), u"Tea"_s);
        EXPECT_THAT(dialogs.messages, IsEmpty());
    }
}

TEST_F(GroupsViewTest, LosingTheActiveWindowSavesNothing)
{
    showGroupsView();
    // A new group has no name, so a real leave of the box would be refused with a message. That
    // makes an unwanted save attempt visible in the recorded messages.
    click("btnAddGroup");
    ASSERT_TRUE(nameBox()->hasFocus());

    // A message box or another window taking over gives the box a focus-out that is no leave.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // Clicking the list within the active window is a real leave. Exactly one message also shows
    // that the two window changes did not leave a refusal waiting.
    clickGroup(0);
    EXPECT_THAT(dialogs.messages, ElementsAre(emptyName)) << "one real leave, one refusal";
}

TEST_F(GroupsViewTest, OnlyCharactersTheControllerShowsCanBeTypedOrPasted)
{
    showGroupsView();
    // Typed characters that are not allowed are simply dropped. Pasting differs: further down an
    // accented letter loses its accent and is kept, while the euro sign has no plain form and adds
    // nothing.
    typeName(u"AéB€C"_s);
    EXPECT_EQ(nameBox()->szGetText(), u"ABC"_s);

    QApplication::clipboard()->setText(u"X\nY"_s);
    QTest::keyClick(nameBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox()->szGetText(), u"ABC"_s) << "a text of two lines is not pasted at all";
    QApplication::clipboard()->setText(u"€"_s);
    QTest::keyClick(nameBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox()->szGetText(), u"ABC"_s);
    QApplication::clipboard()->setText(u"ñ"_s);
    QTest::keyClick(nameBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox()->szGetText(), u"ABCn"_s) << "pasted without its accent";
    QApplication::clipboard()->setText(u"XY"_s);
    QTest::keyClick(nameBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nameBox()->szGetText(), u"ABCnXY"_s);

    // Moving to the language box leaves the name box, so the text typed so far is saved as the
    // Korean name before the Katakana name and its limit come in.
    chooseLanguage(ZK4_KATAKANA);
    EXPECT_EQ(nameBox()->maxLength(), 9);
    // Ten characters are typed against a limit of 9, so the last one is not taken.
    typeName(u"アイウエオカキクケコ"_s);
    EXPECT_EQ(nameBox()->szGetText(), u"アイウエオカキクケ"_s);
}

} // namespace
