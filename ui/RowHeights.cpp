/*
 * Collects the rows of changed cells in a set and measures them together in one queued call.
 */
#include "RowHeights.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

RowHeights::RowHeights(QTableWidget* table) : QObject(table), table(table)
{
    connect(table->model(), &QAbstractItemModel::dataChanged, this, &RowHeights::changed);
}

void RowHeights::changed(const QModelIndex& first, const QModelIndex& last)
{
    // Read before the inserts: a non-empty set means a call is already queued, so four cells set
    // in row 7 post one measure.
    const bool posted = !rows.isEmpty();
    for (int row = first.row(); row <= last.row(); ++row)
        rows.insert(row);
    if (!posted && !rows.isEmpty())
        QMetaObject::invokeMethod(this, &RowHeights::measure, Qt::QueuedConnection);
}

void RowHeights::measure()
{
    // Rows taken away since their change leave numbers past the end, or a neighbour measured once more.
    for (int row : std::as_const(rows)) {
        if (row < table->rowCount())
            measureRow(table, row);
    }
    // Emptying the set lets the next change queue a call again.
    rows.clear();
}

void RowHeights::measureRow(QTableWidget* table, int row)
{
    table->resizeRowToContents(row);
    table->setRowHeight(row, std::max(table->verticalHeader()->minimumSectionSize(), table->rowHeight(row)));
}
