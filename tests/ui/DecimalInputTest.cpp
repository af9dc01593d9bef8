#include "DecimalInput.h"

#include "QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DecimalInputTest, TakesAnyDigitsAndEndsAtTheNearerLimit)
{
    struct Case
    {
        QString typed;
        int value;
    };
    const Case cases[] = {
        {u"600"_s, 500}, {u"500"_s, 500}, {u"42"_s, 42}, {u"0"_s, 10}, {u"99999999999999999999999"_s, 500},
        {u"4a2"_s, 42},  {u"-7"_s, 10},
    };
    for (const Case& item : cases) {
        DecimalInput input;
        input.setRange(10, 500);
        input.setValue(100);
        input.show();
        QApplication::setActiveWindow(&input);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&input));
        input.selectAll();
        QTest::keyClicks(&input, item.typed);
        input.interpretText();
        EXPECT_EQ(input.value(), item.value) << item.typed.toStdString();
    }
}

TEST(DecimalInputTest, EmptyTextKeepsTheLastValue)
{
    DecimalInput input;
    input.setRange(0, 500);
    input.setValue(335);
    input.show();
    QApplication::setActiveWindow(&input);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&input));
    input.selectAll();
    QTest::keyClick(&input, Qt::Key_Backspace);
    input.interpretText();
    EXPECT_EQ(input.value(), 335);
}

// A window's Undo and Redo items take their keys from any control that does not claim them, and which keys a
// spin box claims depends on the desktop's key scheme. The editor claims all three, so the window never undoes or
// redoes under an open edit.
TEST(DecimalInputTest, UndoAndRedoKeysAreTheEditorsOwn)
{
    QWidget window;
    auto* input = new DecimalInput(&window);
    input->setRange(0, 500);
    input->setValue(335);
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
    input->selectAll();
    QTest::keyClicks(input, u"42"_s);

    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(input->text(), u"335"_s);
    QTest::keyClick(input, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(input->text(), u"42"_s);
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(input->text(), u"42"_s);
    EXPECT_EQ(windowCommands, 0);
}

} // namespace
