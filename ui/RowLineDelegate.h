#pragma once

// Draws the grids' single horizontal line under each row; the grids show no vertical lines. A grid that never
// shows a selection can have its current row marked instead, so the keyboard has a visible place.

#include <QStyledItemDelegate>

class RowLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Marks the current row with a light band while the grid has the focus.
    void setMarksCurrentRow(bool marks) { marksCurrentRow = marks; }

private:
    bool marksCurrentRow = false;
};
