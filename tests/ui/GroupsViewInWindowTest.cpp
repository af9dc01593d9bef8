// The groups view as part of the main window: reached by its link, leaving the language chosen in it to the
// products view, and shown by the window without a change of its own.
#include "CustomTextBox.h"
#include "MainWindowFixture.h"

#include <QComboBox>
#include <QMenu>
#include <cstring>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

class GroupsViewInWindowTest : public MainWindowFixture
{
protected:
    // Picks a language from the groups view's language box, with the mouse and the keys.
    void chooseLanguage(int language) { chooseEntry(control<QComboBox>("cbGroupLanguage"), language); }
};

TEST_F(GroupsViewInWindowTest, TheLanguageChosenHereCarriesOverToTheProductsView)
{
    start();
    click("lblMenuGroups");
    chooseLanguage(ZK4_ENGLISH);

    click("lblMenuProducts");

    EXPECT_EQ(control<QComboBox>("cbInputLanguage")->currentIndex(), ZK4_ENGLISH);
    EXPECT_EQ(window->currentInputLanguage(), ZK4_ENGLISH);
    EXPECT_EQ(productList()->item(0, 1)->text(), u"French Fries"_s);
}

TEST_F(GroupsViewInWindowTest, ShownFirstAfterChangesTheViewShowsTheMenuAndTheWindowAsTheyAreThen)
{
    start();
    window->resize(window->width(), window->height() + 60);
    // Changed after start-up and before the view was ever shown.
    product(2).enabled = 0;
    product(4).groupMask |= 1u << 1;
    Utility_copyNameZeroFill(ZK4Menus_getProductGroups()->names[ZK4_START_LANGUAGE][1], ZK4_GROUP_NAME_SIZE,
                             Utility_convertUnicodeToUtf8(u"아침"_s));

    click("lblMenuGroups");

    ASSERT_TRUE(control("pnlMenuGroups")->isVisible());
    auto* members = control<QTableWidget>("dgvMenuGroupProducts");
    EXPECT_EQ(members->height(), 403 + 60);
    ASSERT_EQ(members->rowCount(), 40);
    EXPECT_EQ(members->item(4, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(members->item(3, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(members->item(2, 0)->background().color(), QColor(191, 205, 219)) << "a disabled product's row";
    EXPECT_EQ(members->item(0, 2)->text(), productList()->item(0, 1)->text());
    EXPECT_EQ(control<QTableWidget>("dgvMenuGroups")->item(0, 1)->text(), u"아침"_s);
    EXPECT_EQ(control<CustomTextBox>("txtGroupName")->szGetText(), u"아침"_s);
    EXPECT_EQ(QApplication::focusWidget(), members);
}

TEST_F(GroupsViewInWindowTest, ShowingTheViewLeavesNothingToUndo)
{
    start();
    ProductGroups_Tag& groups = *ZK4Menus_getProductGroups();
    const std::uint8_t fileFlags[] = {1, 1, 2, 0};
    std::copy(std::begin(fileFlags), std::end(fileFlags), groups.groupOn);
    const ProductGroups_Tag before = groups;

    click("lblMenuGroups");
    click("lblMenuProducts");
    click("lblMenuGroups");

    EXPECT_EQ(std::memcmp(&before, &groups, sizeof before), 0);
    auto* edit = control<QMenu>("msiEdit");
    emit edit->aboutToShow();
    EXPECT_FALSE(control<QAction>("msiUndo")->isEnabled()) << control<QAction>("msiUndo")->text().toStdString();
}

} // namespace
