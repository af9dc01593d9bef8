// What a screen reader learns of the window through Qt's accessibility interfaces: every control of both views
// named by its caption with what it shows as its value, the captions and headings as their labels, the grids as
// tables with headers, the window a frame, a link that switches the view when pressed, and a refusal note a
// notification.

#include "MainWindowFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <gmock/gmock.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class AccessibilityTest : public MainWindowFixture
{
protected:
    static QAccessibleInterface* accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

    // The caption that labels the control, through the relation a reader follows.
    static QString labelOf(QWidget* widget)
    {
        for (const auto& [other, relation] : accessible(widget)->relations(QAccessible::Label))
            return other->text(QAccessible::Name);
        return {};
    }
};

TEST_F(AccessibilityTest, TheWindowIsAFrame)
{
    start();
    EXPECT_EQ(accessible(window.get())->role(), QAccessible::Window);
}

TEST_F(AccessibilityTest, EveryValueIsNamedByItsCaptionWithWhatItShowsAsItsValue)
{
    start();
    // The groups view makes its controls when it is first shown.
    click("lblMenuGroups");
    click("lblMenuProducts");
    const struct
    {
        const char* control;
        QAccessible::Role role;
        QString name;
        QString value;
    } cases[] = {
        {"cbInputLanguage", QAccessible::ComboBox, u"Input Language"_s, u"Korean"_s},
        {"pbProductImage", QAccessible::Graphic, u"Product Image"_s, u"Picture 1"_s},
        {"txtProductName", QAccessible::EditableText, u"Product Name"_s, u"감자튀김"_s},
        {"txtCookTemp", QAccessible::EditableText, u"Cook Temp"_s, u"335°F"_s},
        {"txtCookTime", QAccessible::EditableText, u"Cook Time"_s, u"03:10"_s},
        {"txtCookFlex", QAccessible::EditableText, u"Sensitivity"_s, u"4"_s},
        {"txtHoldTime", QAccessible::EditableText, u"Hold Time"_s, u"07:00"_s},
        {"txtShakeTime1", QAccessible::EditableText, u"Shake 1"_s, u"00:30"_s},
        {"txtShakeTime2", QAccessible::EditableText, u"Shake 2"_s, u"00:00"_s},
        // Shown once, the groups view took the products view's language.
        {"cbGroupLanguage", QAccessible::ComboBox, u"Input Language"_s, u"Korean"_s},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* face = accessible(control(c.control));
        EXPECT_EQ(face->role(), c.role) << c.control;
        EXPECT_EQ(face->text(QAccessible::Name), c.name) << c.control;
        EXPECT_EQ(labelOf(control(c.control)), c.name) << c.control;
        EXPECT_EQ(face->text(QAccessible::Value), c.value) << c.control;
        // AT-SPI hands a value that is not a number to a reader as text, and a picture's as its description too.
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr) << c.control;
        EXPECT_EQ(text->text(0, text->characterCount()), c.value) << c.control;
        EXPECT_EQ(bool(face->state().readOnly), c.role == QAccessible::EditableText) << c.control;
        if (c.role == QAccessible::Graphic) {
            ASSERT_NE(face->imageInterface(), nullptr) << c.control;
            EXPECT_EQ(face->imageInterface()->imageDescription(), c.value) << c.control;
        }
    }
    // The display still shows only the value.
    EXPECT_EQ(shown("txtCookTemp"), u"335°F"_s);

    // An editor is named as the value it edits.
    click("txtCookTemp");
    EXPECT_EQ(accessible(control("nudDecimalInput"))->text(QAccessible::Name), u"Cook Temp"_s);
}

TEST_F(AccessibilityTest, AValueThatChangesIsReadAnew)
{
    start();
    clickRow(1);
    EXPECT_EQ(accessible(control("txtCookTemp"))->text(QAccessible::Value), shown("txtCookTemp"));
    EXPECT_EQ(accessible(control("txtProductName"))->text(QAccessible::Value), u"치킨 드럼스틱"_s);

    auto* language = control<QComboBox>("cbInputLanguage");
    language->setCurrentIndex(0);
    EXPECT_EQ(accessible(language)->text(QAccessible::Value), u"English"_s);
    EXPECT_EQ(accessible(language)->text(QAccessible::Name), u"Input Language"_s);
    // Its list is the ten languages, as Qt's own box has it.
    QAccessibleInterface* list = accessible(language)->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(accessible(language)->childCount(), 1);
    EXPECT_EQ(accessible(language)->indexOfChild(list), 0);
    EXPECT_EQ(list->parent(), accessible(language));
}

TEST_F(AccessibilityTest, GridsAreTablesWithHeadersLabelledByTheirHeadings)
{
    start();
    click("lblMenuGroups");
    const struct
    {
        const char* grid;
        const char* heading;
        QStringList columns;
    } cases[] = {
        {"dgvMenuItems", "lblProductList", {u"Number"_s, u"Product Name"_s}},
        {"dgvMenuGroups", "lblGroups", {u"Number"_s, u"Group Name"_s}},
        {"dgvMenuGroupProducts", "lblGroupProducts", {u"Number"_s, u"Group Member"_s, u"Product Name"_s}},
    };
    for (const auto& c : cases) {
        auto* grid = control<QTableWidget>(c.grid);
        QAccessibleInterface* face = accessible(grid);
        EXPECT_EQ(face->role(), QAccessible::Table) << c.grid;
        EXPECT_EQ(face->text(QAccessible::Name), control<QLabel>(c.heading)->text()) << c.grid;
        QAccessibleTableInterface* table = face->tableInterface();
        ASSERT_NE(table, nullptr) << c.grid;
        QStringList columns;
        for (int column = 0; column < table->columnCount(); ++column)
            columns.append(table->columnDescription(column));
        EXPECT_EQ(columns, c.columns) << c.grid;
        EXPECT_EQ(table->rowDescription(0), u"1"_s) << c.grid;
        // The headings label their grids, as a caption labels its control.
        const auto labelled = accessible(control(c.heading))->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << c.heading;
        EXPECT_EQ(labelled.first().first->object(), grid) << c.heading;
        // The headers are for the reader alone.
        EXPECT_FALSE(grid->horizontalHeader()->isVisible()) << c.grid;
        EXPECT_FALSE(grid->verticalHeader()->isVisible()) << c.grid;
    }
    // Its unseen header widens no column: the membership check box keeps the room it needs and no more.
    auto* members = control<QTableWidget>("dgvMenuGroupProducts");
    EXPECT_LT(members->columnWidth(1), QFontMetrics(members->font()).horizontalAdvance(u"Group Member"_s));

    // The check box is only drawn, so a member's mark is told in words, its column's; a name on one line.
    QAccessibleTableInterface* membership = accessible(members)->tableInterface();
    EXPECT_EQ(membership->cellAt(8, 1)->text(QAccessible::Name), u"Group Member"_s);
    EXPECT_EQ(membership->cellAt(0, 1)->text(QAccessible::Name), QString());
    EXPECT_EQ(membership->cellAt(1, 2)->text(QAccessible::Name), u"치킨 드럼스틱"_s);
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualItemRect(members->item(0, 2)).center());
    EXPECT_EQ(membership->cellAt(0, 1)->text(QAccessible::Name), u"Group Member"_s);
}

TEST_F(AccessibilityTest, ALinkSwitchesTheViewWhenAReaderPressesIt)
{
    start();
    for (const auto& [link, view] :
         {std::pair{"lblMenuGroups", "pnlMenuGroups"}, {"lblMenuProducts", "pnlMenuProducts"}}) {
        QAccessibleInterface* face = accessible(control(link));
        EXPECT_EQ(face->role(), QAccessible::Link) << link;
        EXPECT_EQ(face->text(QAccessible::Name),
                  link == std::string("lblMenuGroups") ? u"Menu Groups"_s : u"Menu Products"_s);
        ASSERT_NE(face->actionInterface(), nullptr) << link;
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(control(view)->isVisible()) << link;
    }
}

TEST_F(AccessibilityTest, ARadioPairIsAGroupOfItsTwoNamedChoices)
{
    start();
    // The groups view makes its controls when it is first shown.
    click("lblMenuGroups");
    click("lblMenuProducts");
    for (const char* panel : {"pnlProductEnable", "pnlAIFEnable", "pnlGroupEnable"}) {
        QAccessibleInterface* face = accessible(control(panel));
        EXPECT_EQ(face->role(), QAccessible::Grouping) << panel;
        ASSERT_EQ(face->childCount(), 2) << panel;
        for (int i = 0; i < 2; ++i) {
            auto* button = qobject_cast<QRadioButton*>(face->child(i)->object());
            ASSERT_NE(button, nullptr) << panel;
            EXPECT_EQ(face->child(i)->text(QAccessible::Name), button->text()) << panel;
            EXPECT_EQ(bool(face->child(i)->state().checked), button->isChecked()) << panel;
        }
    }
}

TEST_F(AccessibilityTest, EveryControlOfBothViewsHasAName)
{
    start();
    for (const char* view : {"pnlMenuProducts", "pnlMenuGroups"}) {
        if (QLatin1String(view) == "pnlMenuGroups")
            click("lblMenuGroups");
        for (QWidget* widget : control(view)->findChildren<QWidget*>()) {
            QAccessibleInterface* face = accessible(widget);
            if (!face || !widget->isVisible() || !widget->focusPolicy() || widget->objectName().startsWith(u"qt_"_s))
                continue;
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
        }
    }
}

// That a reader hears it appear each time is for the screen reader test: Qt tells no event without a reader.
TEST_F(AccessibilityTest, ARefusalNoteIsAnAlertThatSaysWhy)
{
    start();
    click("txtProductName");
    for (const QString& refused : {u"😀"_s, u"é"_s}) {
        // As an input method commits it.
        QInputMethodEvent commit;
        commit.setCommitString(refused);
        QApplication::sendEvent(control("txtNameInput"), &commit);
        auto* note = window->findChild<QLabel*>(u"refusalHint"_s);
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(accessible(note)->role(), QAccessible::Notification);
        EXPECT_EQ(accessible(note)->text(QAccessible::Name), refused + u" cannot be shown by the controller"_s);
    }
}

} // namespace
