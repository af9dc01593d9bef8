#include "MenuChartPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The card as designed for 40 products on A4, in millimetres; every measure below scales with it.
constexpr double cardWidth = 46;
constexpr double cardHeight = 27;
constexpr double padding = 1.2;
constexpr double pictureSide = 20;
constexpr double cardGap = 1.0;
constexpr double nameHeight = 7.4;
constexpr double valueRowHeight = 2.45;
constexpr double nameSize = 7.5; // points
constexpr double valueSize = 5.9;
constexpr double noteSize = 5.2;
constexpr double numberSize = 7;
// Beyond this the cards of a short list would grow into posters.
constexpr double largestScale = 2.4;
// Room left across the page widens the cards up to this much, for longer names.
constexpr double widest = 1.25;

constexpr double pageMargin = 10;
constexpr double headerHeight = 15;
constexpr double titleSize = 18;
constexpr double headerInfoSize = 9;

// Pictures are stored at 70 pixels: they are enlarged by whole pixels to at least this resolution before they
// are drawn, so a printer or a viewer never smears them.
constexpr double pictureDpi = 300;

const QColor ink(Qt::black);
const QColor captionInk(0x55, 0x55, 0x55);
const QColor cardLine(0x99, 0x99, 0x99);
const QColor disabledFill(0xE4, 0xE4, 0xE4);
const QColor numberFill(0x30, 0x30, 0x30);

constexpr int katakana = 9;

// Latin, Cyrillic and Greek from Liberation Sans; Hangul, kana and kanji from the faces the editor draws them
// with, the chart language's first, named rather than left to the system's fallback, which picks whatever CJK face
// happens to be there. The rarer ideographs neither face has come from Droid Sans Fallback. On Windows, Arial
// itself and Windows' own faces, whose fallback has the rarer ideographs.
QStringList chartFamilies(int language)
{
#ifdef _WIN32
    const QString latin = QStringLiteral("Arial");
    const QString korean = QStringLiteral("Malgun Gothic");
    const QString japanese = QStringLiteral("MS Gothic");
    return {latin, language == katakana ? japanese : korean, language == katakana ? korean : japanese};
#else
    const QString korean = QStringLiteral("NanumGothic");
    const QString japanese = QStringLiteral("IPAGothic");
    return {QStringLiteral("Liberation Sans"), language == katakana ? japanese : korean,
            language == katakana ? korean : japanese, QStringLiteral("Droid Sans Fallback")};
#endif
}

QFont chartFont(const QStringList& families, double points, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Millimetres to the device's units and back.
class Ruler
{
public:
    explicit Ruler(const QPaintDevice* device) : unitsPerMm(device->logicalDpiX() / 25.4) {}
    double operator()(double mm) const { return mm * unitsPerMm; }
    QRectF rect(double x, double y, double width, double height) const
    {
        return {(*this)(x), (*this)(y), (*this)(width), (*this)(height)};
    }
    double mm(double units) const { return units / unitsPerMm; }

private:
    double unitsPerMm;
};

// Draws the lines of text into box, one under the other, at the largest size up to points at which they fit;
// below 60 % of it the lines are cut with an ellipsis instead.
void drawFittedLines(QPainter& painter, const QRectF& box, const QStringList& lines, QFont font, int flags)
{
    const double smallest = font.pointSizeF() * 0.6;
    for (;;) {
        const QFontMetricsF metrics(font, painter.device());
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const bool fits = widest <= box.width() && metrics.lineSpacing() * lines.size() <= box.height();
        if (fits || font.pointSizeF() * 0.92 < smallest)
            break;
        font.setPointSizeF(font.pointSizeF() * 0.92);
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const int shown = std::max(1, std::min(int(lines.size()), int(box.height() / metrics.lineSpacing())));
    const double top = box.top() + (box.height() - shown * metrics.lineSpacing()) / 2;
    for (int i = 0; i < shown; ++i) {
        const QRectF lineBox(box.left(), top + i * metrics.lineSpacing(), box.width(), metrics.lineSpacing());
        painter.drawText(lineBox, flags | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(lines[i], Qt::ElideRight, box.width()));
    }
}

// Splits text at spaces into at most maxLines lines no wider than width; the last line takes the rest.
QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double width, int maxLines)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width || int(lines.size()) == maxLines - 1) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

class CardPainter
{
public:
    CardPainter(QPainter& painter, const Ruler& mm, QStringList families)
        : painter(painter), mm(mm), families(std::move(families))
    {
    }

    // place is the card's rectangle in millimetres; a card wider than designed gives its text the room.
    void paint(const MenuChartCard& card, const QRectF& place, double scale)
    {
        const auto at = [&](double dx, double dy, double width, double height) {
            return mm.rect(place.left() + dx * scale, place.top() + dy * scale, width * scale, height * scale);
        };
        painter.setPen(QPen(cardLine, mm(0.25)));
        painter.setBrush(card.enabled ? QBrush(Qt::white) : QBrush(disabledFill));
        painter.drawRoundedRect(mm.rect(place.left(), place.top(), place.width(), place.height()), mm(1.5 * scale),
                                mm(1.5 * scale));

        const QRectF picture = at(padding, padding, pictureSide, pictureSide);
        painter.drawImage(picture, enlarged(card.picture, mm.mm(picture.width())));
        painter.setPen(QPen(cardLine, mm(0.15)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(picture);

        paintNumberAndNotes(
            card, at(padding, padding + pictureSide + 0.5, pictureSide, cardHeight - 2 * padding - pictureSide - 0.5),
            scale);

        const double column = padding + pictureSide + 1.4;
        const double columnWidth = place.width() / scale - column - padding;
        paintName(card, at(column, padding, columnWidth, nameHeight), scale);
        double row = padding + nameHeight + 0.4;
        for (const MenuChartValue& value : card.values) {
            paintValue(value.caption, value.text, at(column, row, columnWidth, valueRowHeight), scale);
            row += valueRowHeight;
        }
        painter.setPen(ink);
        painter.setFont(chartFont(families, valueSize * scale));
        painter.drawText(at(column, row, columnWidth, valueRowHeight), Qt::AlignLeft | Qt::AlignVCenter, card.aif);
    }

private:
    // The picture enlarged by whole pixels (nearest neighbour) to at least pictureDpi at its printed size.
    // Enlarged copies are kept, so a picture that several products share is stored in a PDF once.
    QImage enlarged(const QImage& picture, double sideMm)
    {
        const int side = std::max(1, picture.width());
        const int factor = std::max(1, int(std::ceil(sideMm / 25.4 * pictureDpi / side)));
        const auto key = std::make_pair(picture.cacheKey(), factor);
        auto found = enlargedPictures.find(key);
        if (found == enlargedPictures.end())
            found = enlargedPictures.insert(
                key, picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return *found;
    }

    void paintName(const MenuChartCard& card, const QRectF& box, double scale)
    {
        if (card.name.isEmpty()) {
            painter.setPen(captionInk);
            drawFittedLines(painter, box, {ZK4Chart_noNameMark}, chartFont(families, nameSize * scale, false, true),
                            Qt::AlignLeft);
            return;
        }
        painter.setPen(ink);
        drawFittedLines(painter, box, card.name.split(u'\n'), chartFont(families, nameSize * scale, true),
                        Qt::AlignLeft);
    }

    void paintValue(const QString& caption, const QString& text, const QRectF& box, double scale)
    {
        painter.setFont(chartFont(families, valueSize * scale));
        painter.setPen(captionInk);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.setFont(chartFont(families, valueSize * scale, true));
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // Under the picture: the product number, then the marks and the groups the product belongs to.
    void paintNumberAndNotes(const MenuChartCard& card, const QRectF& box, double scale)
    {
        const QFont numberFont = chartFont(families, numberSize * scale, true);
        const QString number = QString::number(card.slot + 1);
        const QFontMetricsF numberMetrics(numberFont, painter.device());
        const double badgeHeight = std::min(box.height(), numberMetrics.height() * 1.1);
        const double badgeWidth = std::max(badgeHeight * 1.3, numberMetrics.horizontalAdvance(number) * 1.35);
        const QRectF badge(box.left(), box.top() + (box.height() - badgeHeight) / 2, badgeWidth, badgeHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(numberFill);
        painter.drawRoundedRect(badge, badgeHeight / 4, badgeHeight / 4);
        painter.setPen(Qt::white);
        painter.setFont(numberFont);
        painter.drawText(badge, Qt::AlignCenter, number);

        QStringList notes = card.groups;
        if (!card.enabled)
            notes.prepend(ZK4Chart_disabledMark);
        if (notes.isEmpty())
            return;
        const QRectF noteBox(badge.right() + mm(0.8 * scale), box.top(), box.right() - badge.right() - mm(0.8 * scale),
                             box.height());
        const QFont noteFont = chartFont(families, noteSize * scale, false, !card.enabled);
        painter.setPen(ink);
        drawFittedLines(
            painter, noteBox,
            wrapped(notes.join(QStringLiteral(", ")), QFontMetricsF(noteFont, painter.device()), noteBox.width(), 2),
            noteFont, Qt::AlignLeft);
    }

    QPainter& painter;
    const Ruler& mm;
    const QStringList families;
    QHash<std::pair<qint64, int>, QImage> enlargedPictures;
};

void paintHeader(QPainter& painter, const Ruler& mm, const QStringList& families, const QRectF& area,
                 const MenuChart& chart)
{
    const QRectF header(area.left(), area.top(), area.width(), area.height() - mm(2));
    painter.setPen(ink);
    const QString info = QStringLiteral("Made %1\nTemperatures in %2").arg(chart.date, chart.unit);
    const QFont infoFont = chartFont(families, headerInfoSize);
    const double infoWidth = QFontMetricsF(infoFont, painter.device())
                                 .horizontalAdvance(QStringLiteral("Temperatures in %1").arg(chart.unit)) +
                             mm(2);
    painter.setFont(infoFont);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, info);
    drawFittedLines(painter, QRectF(header.left(), header.top(), header.width() - infoWidth, header.height()),
                    {chart.title}, chartFont(families, titleSize, true), Qt::AlignLeft);
    painter.setPen(QPen(ink, mm(0.4)));
    painter.drawLine(QPointF(area.left(), header.bottom() + mm(0.5)), QPointF(area.right(), header.bottom() + mm(0.5)));
}

} // namespace

MenuChartLayout ZK4Chart_layout(int count, const QSizeF& pageMm)
{
    const double left = pageMargin;
    const double top = pageMargin + headerHeight;
    const double width = pageMm.width() - 2 * pageMargin;
    const double height = pageMm.height() - pageMargin - top;

    MenuChartLayout layout;
    MenuChartGrid& best = layout.grid;
    best.scale = 0;
    for (int columns = 1; columns <= std::max(1, count); ++columns) {
        const int rows = std::max(1, (count + columns - 1) / columns);
        const double scale = std::min(width / (columns * (cardWidth + cardGap) - cardGap),
                                      height / (rows * (cardHeight + cardGap) - cardGap));
        if (scale > best.scale)
            best = {columns, rows, scale};
    }
    best.scale = std::min(best.scale, largestScale);

    const double gap = cardGap * best.scale;
    const double placeWidth =
        std::min(cardWidth * best.scale * widest, (width - (best.columns - 1) * gap) / best.columns);
    const double stepX = placeWidth + gap;
    const double stepY = (cardHeight + cardGap) * best.scale;
    // The grid is centred across the page and starts under the header.
    const double gridLeft = left + (width - (best.columns * stepX - gap)) / 2;
    for (int i = 0; i < count; ++i) {
        const QRectF card(gridLeft + (i % best.columns) * stepX, top + (i / best.columns) * stepY, placeWidth,
                          cardHeight * best.scale);
        layout.cards.append(card);
        layout.pictures.append(QRectF(card.left() + padding * best.scale, card.top() + padding * best.scale,
                                      pictureSide * best.scale, pictureSide * best.scale));
    }
    return layout;
}

void ZK4Chart_paint(QPainter& painter, const QRectF& page, const MenuChart& chart)
{
    const Ruler mm(painter.device());
    painter.save();
    painter.translate(page.topLeft());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    painter.fillRect(QRectF(QPointF(0, 0), page.size()), Qt::white);

    const QSizeF pageMm(mm.mm(page.width()), mm.mm(page.height()));
    const QRectF area = mm.rect(pageMargin, pageMargin, pageMm.width() - 2 * pageMargin, headerHeight);
    const QStringList families = chartFamilies(chart.language);
    paintHeader(painter, mm, families, area, chart);

    if (chart.cards.isEmpty()) {
        painter.setFont(chartFont(families, headerInfoSize * 1.5));
        painter.drawText(mm.rect(pageMargin, pageMargin + headerHeight, pageMm.width() - 2 * pageMargin, 40),
                         Qt::AlignCenter, QStringLiteral("No products to show."));
    }
    const MenuChartLayout layout = ZK4Chart_layout(int(chart.cards.size()), pageMm);
    CardPainter cards(painter, mm, families);
    for (int i = 0; i < chart.cards.size(); ++i)
        cards.paint(chart.cards[i], layout.cards[i], layout.grid.scale);
    painter.restore();
}
