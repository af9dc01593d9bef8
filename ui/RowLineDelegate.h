#pragma once

// Draws the grids' single horizontal line under each row; the grids show no vertical lines.

#include <QStyledItemDelegate>

class RowLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
