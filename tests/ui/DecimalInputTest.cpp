/*
 * Checks what a number editor makes of its text once interpretText() is called: a number outside
 * the range ends at the nearer limit, and an empty text leaves the value alone. Each editor is
 * shown and activated before keys are sent.
 */
#include "DecimalInput.h"

#include "QtPrinters.h"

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
    // With the range 10 to 500, 600 falls to 500 and 0 rises to 10. In "4a2" the letter is
    // dropped, which leaves 42.
    const Case cases[] = {
        {u"600"_s, 500}, {u"500"_s, 500}, {u"42"_s, 42}, {u"0"_s, 10}, {u"99999999999999999999999"_s, 500},
        {u"4a2"_s, 42},  {u"-7"_s, 10},
    };
    for (const Case& item : cases) {
        DecimalInput input;
        input.setRange(10, 500);
        // No case expects 100, so none can pass with its typing ignored.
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

} // namespace
