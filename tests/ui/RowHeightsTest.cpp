// A grid's rows are measured again after their cells change, before the frame that shows them, and a row taken
// away before it was measured is no trouble.

#include "FormControls.h"

#include <QEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The height of one row each time the grid paints.
class PaintedHeights : public QObject
{
public:
    PaintedHeights(QTableWidget* grid, int row) : grid(grid), row(row) { grid->viewport()->installEventFilter(this); }
    QList<int> heights;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            heights.append(grid->rowHeight(row));
        return false;
    }

private:
    QTableWidget* grid;
    int row;
};

class RowHeightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = formGrid(&window, "grid", {0, 0, 275, 143},
                        {{30, QStringLiteral("Number")}, {225, QStringLiteral("Name")}});
        grid->setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                grid->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1").arg(row)));
        window.resize(300, 160);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }

    // Every measurement and repaint already asked for done, so that the next paint seen is the next change's.
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QWidget window;
    QTableWidget* grid = nullptr;
};

TEST_F(RowHeightsTest, ARowGrowsForATwoLineCellAndShrinksBackBeforeTheFrameShowsIt)
{
    PaintedHeights painted(grid, 1);
    grid->item(1, 1)->setText(QStringLiteral("Chicken\nburger"));
    grid->item(1, 0)->setText(QStringLiteral("10"));
    QTRY_VERIFY(!painted.heights.isEmpty());
    EXPECT_GT(painted.heights.first(), 20) << "the first frame after the change shows the row grown";
    EXPECT_EQ(grid->rowHeight(0), 20);
    EXPECT_EQ(grid->rowHeight(2), 20);

    settle();
    painted.heights.clear();
    grid->item(1, 1)->setText(QStringLiteral("Chicken"));
    QTRY_VERIFY(!painted.heights.isEmpty());
    EXPECT_EQ(painted.heights.first(), 20);
}

TEST_F(RowHeightsTest, ARowTakenAwayBeforeItIsMeasuredIsPassedOver)
{
    grid->item(2, 1)->setText(QStringLiteral("Chicken\nburger"));
    grid->setRowCount(1);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->rowHeight(0), 20);
    grid->setRowCount(3);
    EXPECT_EQ(grid->rowHeight(2), 20);
}

} // namespace
