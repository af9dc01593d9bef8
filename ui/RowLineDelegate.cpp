#include "RowLineDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The part of a dotted frame around the whole current row that falls in one of its cells: the top and bottom in
// every cell, the left side in the first column and the right side in the last.
void drawRowFocusFrame(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool selected = option.state & QStyle::State_Selected;
    QPen pen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 0, Qt::DotLine);
    painter->save();
    painter->setPen(pen);
    const QRectF frame = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -1.5);
    painter->drawLine(frame.topLeft(), frame.topRight());
    painter->drawLine(frame.bottomLeft(), frame.bottomRight());
    if (index.column() == 0)
        painter->drawLine(frame.topLeft(), frame.bottomLeft());
    if (index.column() == index.model()->columnCount(index.parent()) - 1)
        painter->drawLine(frame.topRight(), frame.bottomRight());
    painter->restore();
}

} // namespace

void RowLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The grids select whole rows; a focus frame around the one current cell would split the selected row, so the
    // frame goes around the whole row instead.
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool currentWithFocus = view && view->hasFocus() && view->currentIndex().row() == index.row();
    if (marksCurrentRow && currentWithFocus) {
        QColor band = option.palette.color(QPalette::Highlight);
        band.setAlpha(60);
        painter->fillRect(option.rect, band);
    }
    QStyledItemDelegate::paint(painter, cell, index);
    if (currentWithFocus)
        drawRowFocusFrame(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style makes room for each line's ascent and descent only, and the text is centred in the row; an accent
    // over a capital or a Hangul syllable reaches past them, and would be cut at the row's edge where a scale
    // factor rounds the row to whole device pixels. The row grows by that reach on both sides.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QFontMetricsF metrics(cell.font);
    qreal reach = 0;
    for (const QString& line : cell.text.split(u'\n')) {
        const QRectF ink = metrics.boundingRect(line);
        // A font engine without glyph outlines (Qt's stand-in where no font is installed) puts its boxes far off
        // the line: no letter's ink, nothing to make room for.
        if (ink.bottom() < -2 * metrics.height() || ink.top() > 2 * metrics.height())
            continue;
        reach = std::max({reach, -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
    }
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2 * int(std::ceil(reach)));
}
