// The groups view as part of the main window: reached by its link, leaving the language chosen in it to the
// products view, and shown by the window without a change of its own.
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
