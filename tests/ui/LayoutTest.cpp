/*
 * Pins the main window at its designed size: where controls sit, what they read, what the menus
 * hold, and how keyboard, focus and resizing behave. The tests open the window with start() before
 * they ask for a control, and the groups view has to be opened by a click on lblMenuGroups before
 * its controls can be reached. Layout tests go through tables of expected places that the fixture
 * checks entry by entry; keyboard tests send key presses to whichever widget has the focus and
 * read off where it lands.
 */
#include "ElidingLabel.h"
#include "LanguageBox.h"
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <gmock/gmock.h>
#include <map>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// One row of the tables below: a control looked up by name and what is expected of it. An empty
// text is not compared, as for a grid or a panel.
struct Placed
{
    const char* name;
    QRect geometry; // in the coordinates of the view, or of the panel for a radio button
    QString text;
};

class LayoutTest : public MainWindowFixture
{
protected:
    // The ASSERT leaves only this helper when a name is not found, so the caller's loop goes on
    // with the next control and one run reports every misplaced one.
    void expectPlaced(const Placed& item) const
    {
        QWidget* widget = control(item.name);
        ASSERT_NE(widget, nullptr) << item.name;
        EXPECT_EQ(widget->geometry(), item.geometry) << item.name;
        if (!item.text.isEmpty()) {
            EXPECT_EQ(textOf(widget), item.text) << item.name;
        }
    }

    static QString textOf(const QWidget* widget)
    {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        return QString();
    }

    // Presses Tab `steps` times from the control named and returns the names that had the focus
    // after each press, the starting one not included. Each key goes to the widget focused at that
    // moment, so the walk takes the window's real tab order.
    QStringList tabWalk(const char* from, int steps) const
    {
        QStringList names;
        control(from)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    }
};

TEST_F(LayoutTest, ProductsViewControlsSitWhereDesigned)
{
    start();
    const Placed controls[] = {
        {"lblSettings", {12, 24, 564, 23}, u"PRODUCT SET UP"_s},
        {"lblProductList", {12, 51, 275, 23}, u"MENU PRODUCTS"_s},
        {"dgvMenuItems", {12, 78, 275, 403}, {}},
        {"lblLanguage", {294, 51, 155, 23}, u"Input Language"_s},
        {"cbInputLanguage", {455, 50, 121, 24}, {}},
        {"pnlProductEnable", {294, 80, 282, 23}, {}},
        {"pbProductImage", {475, 109, 75, 75}, {}},
        {"lblProductImage", {294, 161, 155, 23}, u"Product Image"_s},
        {"lblProductName", {294, 200, 155, 23}, u"Product Name"_s},
        {"txtProductName", {455, 189, 121, 34}, {}},
        {"lblCookTemp", {294, 227, 155, 23}, u"Cook Temp"_s},
        {"lblCookTime", {294, 254, 155, 23}, u"Cook Time"_s},
        {"lblCookFlex", {294, 281, 155, 23}, u"Sensitivity"_s},
        {"lblHoldTime", {294, 308, 155, 23}, u"Hold Time"_s},
        {"lblShakeTime1", {294, 335, 155, 23}, u"Shake 1"_s},
        {"lblShakeTime2", {294, 362, 155, 23}, u"Shake 2"_s},
        {"pnlAIFEnable", {294, 389, 282, 23}, {}},
        {"btnImageList", {475, 453, 101, 28}, u"&Image List"_s},
    };
    for (const Placed& item : controls)
        expectPlaced(item);
    for (const char* display :
         {"txtCookTemp", "txtCookTime", "txtCookFlex", "txtHoldTime", "txtShakeTime1", "txtShakeTime2"}) {
        EXPECT_EQ(control(display)->size(), QSize(121, 23)) << display;
        EXPECT_EQ(control(display)->x(), 455) << display;
        EXPECT_EQ(control(display)->palette().color(QPalette::Window), QColor(176, 196, 222)) << display;
    }
    EXPECT_EQ(control("lblMenuGroups")->geometry(), QRect(294, 427, 282, 23));
    // These places are in the panel: 3,1 in pnlProductEnable, which is at 294,80, is 297,81 in the
    // view. Only the position is held, as a radio button takes its width from its text.
    EXPECT_EQ(control("rbProductEnabled")->pos(), QPoint(3, 1));
    EXPECT_EQ(control("rbProductDisabled")->pos(), QPoint(160, 1));
    EXPECT_EQ(control("rbAIFEnabled")->pos(), QPoint(3, 1));
    EXPECT_EQ(control("rbAIFDisabled")->pos(), QPoint(160, 1));
    EXPECT_EQ(control("txtNameInput")->size(), QSize(121, 34));
    EXPECT_EQ(control("nudDecimalInput")->size(), QSize(121, 20));
    EXPECT_EQ(control("dtpTimeInput")->size(), QSize(121, 20));
    // QFontInfo tells the font really drawn with, not the one asked for, so this fails when
    // Liberation Sans is missing and another font stands in.
    EXPECT_EQ(QFontInfo(control("txtCookTemp")->font()).family(), u"Liberation Sans"_s);
}

TEST_F(LayoutTest, GroupsViewControlsSitWhereDesigned)
{
    start();
    // Must come before the table: its last two entries ask the radio buttons for their size while
    // the table is being built. Giving a button's own size back as the expected one leaves only
    // the position and the text to be checked.
    click("lblMenuGroups");
    const Placed controls[] = {
        {"lblGroupSetup", {12, 24, 564, 23}, u"GROUP SET UP"_s},
        {"lblInputLanguage", {12, 52, 155, 23}, u"Input Language"_s},
        {"lblGroups", {12, 78, 276, 23}, u"MENU GROUPS"_s},
        {"btnAddGroup", {45, 253, 101, 28}, u"&Add Group"_s},
        {"btnDeleteGroup", {152, 253, 101, 28}, u"&Delete Group"_s},
        {"lblGroupName", {12, 284, 106, 23}, u"Group Name"_s},
        {"lblGroupProducts", {302, 51, 275, 23}, u"GROUP PRODUCTS"_s},
        {"rbGroupEnabled", {QPoint(3, 1), control("rbGroupEnabled")->size()}, u"Group ON"_s},
        {"rbGroupDisabled", {QPoint(151, 1), control("rbGroupDisabled")->size()}, u"Group OFF"_s},
    };
    for (const Placed& item : controls)
        expectPlaced(item);
    EXPECT_EQ(control("cbGroupLanguage")->geometry(), QRect(173, 51, 115, 24));
    EXPECT_EQ(control("dgvMenuGroups")->geometry(), QRect(12, 104, 275, 143));
    EXPECT_EQ(control("txtGroupName")->geometry(), QRect(124, 284, 163, 22));
    EXPECT_EQ(control("pnlGroupEnable")->geometry(), QRect(12, 311, 275, 23));
    EXPECT_EQ(control("lblMenuProducts")->geometry(), QRect(12, 434, 275, 23));
    EXPECT_EQ(control("dgvMenuGroupProducts")->geometry(), QRect(301, 78, 275, 403));
    EXPECT_TRUE(control<QAbstractButton>("rbGroupDisabled")->isChecked());
}

TEST_F(LayoutTest, ANameOfMoreLinesThanTheDisplayHoldsEndsInAnEllipsis)
{
    start();
    // The built-in Spanish name of product 8 has three lines; the display holds two.
    ASSERT_EQ(Utility_convertUtf8ToUnicode(product(7).names[3], ZK4_PRODUCT_NAME_SIZE), u"Tiras\nde\nTocino"_s);
    // Index 3 of the box is the language of names[3] above, and row 7 is product(7), the eighth
    // counted from one. The check before this makes sure that the name still has more lines than
    // the display can show.
    control<QComboBox>("cbInputLanguage")->setCurrentIndex(3);
    productList()->selectRow(7);

    auto* display = control<ElidingLabel>("txtProductName");
    ASSERT_EQ(display->text(), u"Tiras\nde\nTocino"_s);
    const QList<ElidingLabel::ShownLine> lines = display->shownLines();
    // Three lines go into room for two: the first stays as it is, and the second, though short,
    // gets the ellipsis to tell that "Tocino" was left out. The count is asserted because both
    // lines are then read by index.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, u"Tiras"_s);
    EXPECT_EQ(lines[1].text, u"de\u2026"_s);
    for (const ElidingLabel::ShownLine& line : lines)
        EXPECT_TRUE(QRectF(display->contentsRect()).contains(line.rect));
}

TEST_F(LayoutTest, EveryLanguageShowsWholeInBothLanguageBoxesAndTheirLists)
{
    start();
    const auto expectWhole = [](LanguageBox* box) {
        for (int entry = 0; entry < box->count(); ++entry) {
            const QString text = box->itemText(entry);
            const qreal width = QFontMetricsF(box->entryFont(text, box->textRoom())).horizontalAdvance(text);
            EXPECT_LE(width, box->textRoom()) << box->objectName().toStdString() << ": " << text.toStdString();
        }
        // The list has to be open for its rows to be laid out, so visualRect is read between
        // showPopup and hidePopup. A row narrower than its size hint would cut its text.
        box->showPopup();
        QAbstractItemView* list = box->view();
        for (int entry = 0; entry < box->count(); ++entry) {
            const QModelIndex index = list->model()->index(entry, 0);
            EXPECT_GE(list->visualRect(index).width(), list->sizeHintForIndex(index).width())
                << box->objectName().toStdString() << ": " << box->itemText(entry).toStdString() << " in the list";
        }
        box->hidePopup();
    };
    expectWhole(control<LanguageBox>("cbInputLanguage"));
    click("lblMenuGroups");
    expectWhole(control<LanguageBox>("cbGroupLanguage"));
}

TEST_F(LayoutTest, MenuBarHoldsTheCommandsWithAccessKeysAndTheVersion)
{
    start();
    // A separator has no text to compare, so it is given as a dash; this way its place among the
    // commands is checked along with their order.
    const auto texts = [](const QMenu* menu) {
        QStringList result;
        for (const QAction* action : menu->actions())
            result << (action->isSeparator() ? u"-"_s : action->text());
        return result;
    };
    EXPECT_EQ(control<QMenu>("msiFile")->title(), u"&File"_s);
    EXPECT_THAT(texts(control<QMenu>("msiFile")),
                ElementsAre(u"&New"_s, u"&Open"_s, u"Recent &Files"_s, u"&Save"_s, u"Save &As"_s, u"-"_s,
                            u"Export Na&mes…"_s, u"&Import Names…"_s, u"Export &Chart…"_s, u"&Print…"_s, u"-"_s,
                            u"&Exit"_s));
    EXPECT_EQ(control<QMenu>("msiEdit")->title(), u"&Edit"_s);
    EXPECT_THAT(texts(control<QMenu>("msiEdit")), ElementsAre(u"&Undo"_s, u"&Redo"_s));
    EXPECT_EQ(control<QMenu>("msiHelp")->title(), u"&Help"_s);
    EXPECT_THAT(texts(control<QMenu>("msiHelp")), ElementsAre(u"&About"_s));
    QStringList bar;
    for (const QAction* action : control<QMenuBar>("msMain")->actions())
        bar << action->text();
    EXPECT_THAT(bar, ElementsAre(u"&File"_s, u"&Edit"_s, u"&Help"_s));
    // The desktop's standard keys; every other command has none.
    const std::map<QString, QList<QKeySequence>> keys = {
        {u"msiNew"_s, {QKeySequence(u"Ctrl+N"_s)}},
        {u"msiOpen"_s, {QKeySequence(u"Ctrl+O"_s)}},
        {u"msiSave"_s, {QKeySequence(u"Ctrl+S"_s)}},
        {u"msiSaveAs"_s, {QKeySequence(u"Ctrl+Shift+S"_s)}},
        {u"msiExit"_s, {QKeySequence(u"Ctrl+Q"_s)}},
        {u"msiUndo"_s, {QKeySequence(u"Ctrl+Z"_s)}},
        {u"msiRedo"_s, {QKeySequence(u"Ctrl+Y"_s), QKeySequence(u"Ctrl+Shift+Z"_s)}},
        {u"msiAbout"_s, {QKeySequence(u"F1"_s)}},
    };
    // The search goes down through the objects below the bar, not just its direct children. An
    // action whose name is not in the map must have an empty list, so a new shortcut fails here
    // until it is added. Redo's two keys are compared in order, Ctrl+Y first.
    for (const QAction* action : control<QMenuBar>("msMain")->findChildren<QAction*>()) {
        const auto found = keys.find(action->objectName());
        EXPECT_EQ(action->shortcuts(), found == keys.end() ? QList<QKeySequence>() : found->second)
            << action->text().toStdString();
    }
    EXPECT_EQ(control("msMain")->geometry(), QRect(0, 0, 588, 24));
}

TEST_F(LayoutTest, GridsShowRowsOnlyAndSelectWholeRows)
{
    start();
    click("lblMenuGroups");
    for (const char* name : {"dgvMenuItems", "dgvMenuGroups", "dgvMenuGroupProducts"}) {
        auto* grid = control<QTableWidget>(name);
        EXPECT_FALSE(grid->horizontalHeader()->isVisible()) << name;
        EXPECT_FALSE(grid->verticalHeader()->isVisible()) << name;
        EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows) << name;
        EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection) << name;
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << name;
        // With key navigation on, Tab would move from cell to cell instead of leaving the grid,
        // and the tab order tests start from grids.
        EXPECT_FALSE(grid->tabKeyNavigation()) << name;
        EXPECT_FALSE(grid->showGrid()) << name;
    }
    QTableWidget* list = productList();
    EXPECT_EQ(list->columnWidth(0), 30);
    EXPECT_EQ(list->columnWidth(1), 225);
    EXPECT_EQ(list->rowHeight(0), 20);
    EXPECT_EQ(list->horizontalScrollBar()->isVisible(), false);
}

TEST_F(LayoutTest, WideningCentresTheViewsAndHeighteningLengthensTheTallGrids)
{
    start();
    // This is 200 wider and 100 higher than the designed 588 by 493. Half of the extra width goes
    // to each side, so the views move to x 100; the extra height goes to the tall grid, 403 + 100
    // = 503, while btnImageList keeps its place.
    window->resize(788, 593);

    EXPECT_EQ(control("pnlMenuProducts")->x(), 100);
    EXPECT_EQ(control("pnlMenuGroups")->x(), 100);
    EXPECT_EQ(control("msMain")->width(), 788);
    EXPECT_EQ(control("dgvMenuItems")->geometry(), QRect(12, 78, 275, 503));
    EXPECT_EQ(control("btnImageList")->geometry(), QRect(475, 453, 101, 28));
    // The groups view, made when first shown, takes the size the window has then.
    click("lblMenuGroups");
    EXPECT_EQ(control("dgvMenuGroupProducts")->geometry(), QRect(301, 78, 275, 503));
    EXPECT_EQ(control("dgvMenuGroups")->height(), 143);

    window->resize(300, 300);
    EXPECT_EQ(window->size(), QSize(588, 493)) << "never smaller than designed";
    EXPECT_EQ(control("dgvMenuItems")->height(), 403);
}

TEST_F(LayoutTest, TabMovesThroughTheViewInItsOrderAndEnterFollowsTheLink)
{
    start();
    // Tab enters a radio pair once, at its checked button; the arrow keys move within the pair. The picture and
    // the values come in reading order between the pairs.
    EXPECT_THAT(tabWalk("dgvMenuItems", 13),
                ElementsAre(u"cbInputLanguage"_s, u"btnImageList"_s, u"rbProductEnabled"_s, u"pbProductImage"_s,
                            u"txtProductName"_s, u"txtCookTemp"_s, u"txtCookTime"_s, u"txtCookFlex"_s, u"txtHoldTime"_s,
                            u"txtShakeTime1"_s, u"txtShakeTime2"_s, u"rbAIFEnabled"_s, u"lblMenuGroups"_s));

    // The walk ended on this link, and Return follows it as a click would. The next walk can start
    // only once the groups view is visible, since a hidden control does not take the focus.
    QTest::keyClick(control("lblMenuGroups"), Qt::Key_Return);
    ASSERT_TRUE(control("pnlMenuGroups")->isVisible());
    EXPECT_THAT(tabWalk("dgvMenuGroupProducts", 7),
                ElementsAre(u"lblMenuProducts"_s, u"dgvMenuGroups"_s, u"btnDeleteGroup"_s, u"btnAddGroup"_s,
                            u"rbGroupDisabled"_s, u"cbGroupLanguage"_s, u"txtGroupName"_s))
        << "the groups' pair is entered at its checked button, Group OFF";

    QTest::keyClick(control("lblMenuProducts"), Qt::Key_Space);
    EXPECT_TRUE(control("pnlMenuProducts")->isVisible());
}

TEST_F(LayoutTest, TabAndBacktabEnterARadioPairAtItsCheckedButton)
{
    start();
    // One step of the keyboard into a pair: the button checked beforehand, where the focus starts,
    // the key pressed, and the button it must land on.
    struct Case
    {
        const char* checked;
        const char* from;
        Qt::Key key;
        const char* lands;
    };
    const Case cases[] = {
        {"rbProductDisabled", "btnImageList", Qt::Key_Tab, "rbProductDisabled"},
        {"rbProductEnabled", "btnImageList", Qt::Key_Tab, "rbProductEnabled"},
        {"rbProductDisabled", "pbProductImage", Qt::Key_Backtab, "rbProductDisabled"},
        {"rbAIFDisabled", "txtShakeTime2", Qt::Key_Tab, "rbAIFDisabled"},
        {"rbAIFDisabled", "lblMenuGroups", Qt::Key_Backtab, "rbAIFDisabled"},
    };
    for (const Case& c : cases) {
        // Checking the button may itself change the product, so the copy is taken after it. What
        // the comparison then sees is the effect of the two key presses alone.
        control<QAbstractButton>(c.checked)->setChecked(true);
        const Product before = product(0);
        control(c.from)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.lands))
            << c.from << " " << c.checked;
        // Space on the button the keyboard landed on keeps the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(control<QAbstractButton>(c.checked)->isChecked()) << c.checked;
        EXPECT_EQ(std::memcmp(&before, &product(0), sizeof before), 0) << c.checked;
    }
    // From inside a pair, Tab and Backtab leave it.
    control("rbProductDisabled")->setFocus(Qt::TabFocusReason);
    // The third case left rbProductDisabled checked, and the later ones touch only the other pair.
    // So Backtab from the picture comes back to it, and one more leaves the pair without stopping
    // at rbProductEnabled.
    QTest::keyClick(control("rbProductDisabled"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"pbProductImage"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"rbProductDisabled"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"btnImageList"_s);
}

TEST_F(LayoutTest, AListWithTheKeyboardFocusShowsItAtItsCurrentRow)
{
    start();
    const auto looks = [](QTableWidget* list) { return list->viewport()->grab().toImage(); };
    // Draws the list twice, with the focus on it and with the focus elsewhere, and wants the two
    // pictures to differ at the current row. The row itself is not changed in between.
    const auto expectFocusShown = [&](QTableWidget* list, QWidget* elsewhere) {
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        const QImage focused = looks(list);
        elsewhere->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(list->hasFocus());
        const QImage unfocused = looks(list);
        // visualRect gives one cell. Moving the left edge back by the first column's width and the
        // right edge on by 400 takes in the row around it; where this goes beyond the picture,
        // both copies are filled alike and add no difference.
        const QRect current = list->visualRect(list->currentIndex()).adjusted(-list->columnWidth(0), 0, 400, 0);
        EXPECT_NE(focused.copy(current), unfocused.copy(current)) << list->objectName().toStdString();
    };
    expectFocusShown(productList(), control("cbInputLanguage"));
    click("lblMenuGroups");
    expectFocusShown(control<QTableWidget>("dgvMenuGroups"), control("cbGroupLanguage"));
}

} // namespace
