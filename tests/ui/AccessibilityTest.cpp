// What a screen reader learns of the window through Qt's accessibility interfaces: every control of both views
// named (a value by its caption, not by the value), the captions as their labels, the window a frame, and a
// refusal note an alert.

#include "MainWindowFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTableWidget>
#include <gmock/gmock.h>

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

TEST_F(AccessibilityTest, EveryValueAndListIsNamedAndLabelledByItsCaption)
{
    start();
    // The groups view makes its controls when it is first shown.
    click("lblMenuGroups");
    click("lblMenuProducts");
    const struct
    {
        const char* control;
        QString name;
    } cases[] = {
        {"dgvMenuItems", u"MENU PRODUCTS"_s},     {"cbInputLanguage", u"Input Language"_s},
        {"pbProductImage", u"Product Image"_s},   {"txtProductName", u"Product Name"_s},
        {"txtCookTemp", u"Cook Temp"_s},          {"txtCookTime", u"Cook Time"_s},
        {"txtCookFlex", u"Sensitivity"_s},        {"txtHoldTime", u"Hold Time"_s},
        {"txtShakeTime1", u"Shake 1"_s},          {"txtShakeTime2", u"Shake 2"_s},
        {"cbGroupLanguage", u"Input Language"_s}, {"dgvMenuGroups", u"MENU GROUPS"_s},
        {"txtGroupName", u"Group Name"_s},        {"dgvMenuGroupProducts", u"GROUP PRODUCTS"_s},
    };
    for (const auto& c : cases) {
        QWidget* widget = control(c.control);
        // Qt names a language box by its current language, and reaches its caption through the label relation; a
        // grid is named, but Qt's table reports no label relation.
        if (!qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(accessible(widget)->text(QAccessible::Name), c.name) << c.control;
        }
        if (!qobject_cast<QTableWidget*>(widget)) {
            EXPECT_EQ(labelOf(widget), c.name) << c.control;
        }
    }
    // The value stays what the display shows, apart from its name.
    EXPECT_EQ(control<QLabel>("txtCookTemp")->text(), u"335°F"_s);

    // An editor is named as the value it edits.
    click("txtCookTemp");
    EXPECT_EQ(accessible(control("nudDecimalInput"))->text(QAccessible::Name), u"Cook Temp"_s);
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

TEST_F(AccessibilityTest, ARefusalNoteIsAnAlertThatSaysWhy)
{
    start();
    click("txtProductName");
    // As an input method commits it.
    QInputMethodEvent commit;
    commit.setCommitString(u"😀"_s);
    QApplication::sendEvent(control("txtNameInput"), &commit);
    auto* note = window->findChild<QLabel*>(u"refusalHint"_s);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(accessible(note)->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessible(note)->text(QAccessible::Name), u"😀 cannot be shown by the controller"_s);
}

} // namespace
