#include "ElidingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace {

const QChar ellipsis(0x2026);

// The height of one line of text as Qt lays it out, with the faces that its characters fall back to.
qreal lineHeight(const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return QFontMetricsF(font).height();
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Whole pixels, so that each line is drawn in the very rectangle it is measured in.
    return std::ceil(line.height());
}

} // namespace

QList<ElidingLabel::ShownLine> ElidingLabel::shownLines() const
{
    const QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QFontMetricsF metrics(font());
    const QStringList lines = text().split(u'\n');

    QList<ShownLine> shown;
    qreal height = 0;
    for (const QString& line : lines) {
        const qreal next = lineHeight(line, font());
        // The first line is shown even where it is too tall, so a label is never blank.
        if (!shown.isEmpty() && height + next > area.height()) {
            // The line that stands last tells that more follows: it ends in an ellipsis, cut shorter if need be.
            QString& last = shown.last().text;
            last = metrics.elidedText(last + ellipsis, Qt::ElideRight, area.width());
            break;
        }
        shown.append(
            {metrics.elidedText(line, Qt::ElideRight, area.width()), QRectF(area.left(), height, area.width(), next)});
        height += next;
    }

    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::floor((area.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    for (ShownLine& line : shown)
        line.rect.translate(0, top);
    return shown;
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
    for (const ShownLine& line : shownLines())
        style()->drawItemText(&painter, line.rect.toAlignedRect(), horizontal | Qt::AlignVCenter, palette(),
                              isEnabled(), line.text, foregroundRole());
}
