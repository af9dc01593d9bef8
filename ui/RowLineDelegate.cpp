#include "RowLineDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

void RowLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The grids select whole rows; a focus frame around the one current cell would split the selected row.
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (marksCurrentRow && view && view->hasFocus() && view->currentIndex().row() == index.row()) {
        QColor band = option.palette.color(QPalette::Highlight);
        band.setAlpha(60);
        painter->fillRect(option.rect, band);
    }
    QStyledItemDelegate::paint(painter, cell, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
