// A window's Undo and Redo items take their keys from any control that does not claim them, and which keys a
// line edit claims depends on the desktop's key scheme (the X11 scheme leaves Ctrl+Y to the window). The number
// and time editors claim all three, so the window never undoes or redoes under an open edit.
#include "DecimalInput.h"
#include "TimeInput.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Editor
{
    const char* name;
    std::function<QAbstractSpinBox*(QWidget*)> make;
    // Chooses what typing replaces, once the editor has the focus.
    std::function<void(QAbstractSpinBox*)> select;
    QString typed;
};

TEST(EditorHistoryKeysTest, UndoAndRedoKeysAreTheEditorsOwn)
{
    const Editor editors[] = {
        {"number editor",
         [](QWidget* parent) {
             auto* input = new DecimalInput(parent);
             input->setRange(0, 500);
             input->setValue(335);
             return input;
         },
         &QAbstractSpinBox::selectAll, u"42"_s},
        {"time editor",
         [](QWidget* parent) {
             auto* input = new TimeInput(parent);
             input->setDisplayFormat(u"HH:mm:ss"_s);
             input->setTime(QTime(0, 3, 10));
             return input;
         },
         [](QAbstractSpinBox* input) {
             static_cast<QTimeEdit*>(input)->setSelectedSection(QDateTimeEdit::HourSection);
         },
         u"12"_s},
    };
    for (const Editor& editor : editors) {
        QWidget window;
        QAbstractSpinBox* input = editor.make(&window);
        int windowCommands = 0;
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
            auto* command = new QAction(&window);
            command->setShortcut(keys);
            window.addAction(command);
            QObject::connect(command, &QAction::triggered, [&windowCommands] { ++windowCommands; });
        }
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        input->setFocus();
        editor.select(input);
        const QString before = input->text();
        QTest::keyClicks(input, editor.typed);
        const QString typed = input->text();
        ASSERT_NE(typed, before) << editor.name;

        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(input->text(), before) << editor.name;
        QTest::keyClick(input, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(input->text(), typed) << editor.name;
        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(input->text(), typed) << editor.name;
        EXPECT_EQ(windowCommands, 0) << editor.name;
    }
}

} // namespace
