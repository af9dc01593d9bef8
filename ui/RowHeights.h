#pragma once

// A grid's rows measured again once per event-loop turn, each row whose cells changed in it once: filling a row
// sets each of its cells, and measuring the row at every one measured the forty rows four times over at start-up
// and again on every switch of view. The measuring runs before the repaint the change asked for, which Qt posts at
// a lower priority, so no frame shows the old heights.

#include <QObject>
#include <QSet>

class QModelIndex;
class QTableWidget;

class RowHeights : public QObject
{
public:
    // Rows are never lower than the table's minimum row height; the watcher belongs to the table.
    explicit RowHeights(QTableWidget* table);

    // Measures one row now, to its cells and never below the table's minimum row height.
    static void measureRow(QTableWidget* table, int row);

private:
    void changed(const QModelIndex& first, const QModelIndex& last);
    void measure();

    QTableWidget* table;
    QSet<int> rows;
};
