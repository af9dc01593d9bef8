#include "FormScale.h"

#include "RowHeights.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal designedDotsPerInch = 96;
// The design of a widget, kept on it the first time it is scaled, and the mark of a container scaled before.
const char* const designProperty = "zk4Design";
const char* const scaledProperty = "zk4Scaled";
constexpr qreal normalPointSize = 11;

// The height of the font's cell on a device of the resolution given.
qreal cellHeight(const QFont& font, qreal dotsPerInch)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return QFontMetricsF(font, &device).height();
}

// Plain widgets and frames hold designed controls; a scroll area and every other control lay out their own parts.
bool isPanel(const QWidget* widget)
{
    return widget->metaObject() == &QWidget::staticMetaObject ||
           (qobject_cast<const QFrame*>(widget) && !qobject_cast<const QAbstractScrollArea*>(widget));
}

} // namespace

FormScale::FormScale(qreal factor, qreal fontFactor) : factor_(factor), fontFactor_(fontFactor) {}

FormScale FormScale::ofSystemFont()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return ofFont(QApplication::font(), screen ? screen->logicalDotsPerInchY() : designedDotsPerInch);
}

FormScale FormScale::ofFont(const QFont& systemFont, qreal dotsPerInch)
{
    // A face drawn with no more pixels than at the normal size has no taller cell: the design stands without a
    // font engine loaded only to measure the normal size.
    if (systemFont.pointSizeF() > 0 && systemFont.pointSizeF() * dotsPerInch <= normalPointSize * designedDotsPerInch)
        return {1, designedDotsPerInch / dotsPerInch};
    QFont normal = systemFont;
    normal.setPointSizeF(normalPointSize);
    const qreal factor =
        std::max<qreal>(1, cellHeight(systemFont, dotsPerInch) / cellHeight(normal, designedDotsPerInch));
    return {factor, factor * designedDotsPerInch / dotsPerInch};
}

int FormScale::length(int designed) const
{
    return int(std::lround(designed * factor_));
}

QSize FormScale::size(QSize designed) const
{
    return {length(designed.width()), length(designed.height())};
}

QRect FormScale::rect(const QRect& designed) const
{
    const int left = length(designed.left());
    const int top = length(designed.top());
    return {left, top, length(designed.left() + designed.width()) - left,
            length(designed.top() + designed.height()) - top};
}

void FormScale::apply(QWidget* container) const
{
    // A window built at the design and never scaled is left as it is, without a look at its controls.
    if (factor_ == 1 && fontFactor_ == 1 && !container->property(scaledProperty).isValid())
        return;
    container->setProperty(scaledProperty, true);
    scaleFont(container, designOf(container));
    scaleControls(container);
}

void FormScale::scaleFont(QWidget* widget, const Design& design) const
{
    // A font the widget inherits grows with the font it inherits it from.
    if (design.pointSize <= 0)
        return;
    QFont font = widget->font();
    font.setPointSizeF(pointSize(design.pointSize));
    widget->setFont(font);
}

void FormScale::scaleControls(QWidget* container) const
{
    for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        scaleControl(control);
        if (isPanel(control))
            scaleControls(control);
    }
}

void FormScale::scaleControl(QWidget* control) const
{
    const Design design = designOf(control);
    scaleFont(control, design);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setMargin(length(design.margin));
    if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        QHeaderView* columns = grid->horizontalHeader();
        columns->setMinimumSectionSize(length(design.minimumColumnWidth));
        int left = 0;
        for (int column = 0; column < design.columnWidths.size(); ++column) {
            const int right = left + design.columnWidths[column];
            grid->setColumnWidth(column, length(right) - length(left));
            left = right;
        }
        QHeaderView* rows = grid->verticalHeader();
        rows->setDefaultSectionSize(length(design.rowHeight));
        rows->setMinimumSectionSize(length(design.minimumRowHeight));
        // The rows were measured in the font the grid had.
        for (int row = 0; row < grid->rowCount(); ++row)
            RowHeights::measureRow(grid, row);
    }
    if (qobject_cast<QRadioButton*>(control)) {
        // Sized to its text, which now takes more room.
        control->adjustSize();
        control->move(length(design.geometry.x()), length(design.geometry.y()));
        return;
    }
    control->setGeometry(rect(design.geometry));
}

FormScale::Design FormScale::designOf(QWidget* widget)
{
    // Taken before the first scaling, while the widget still has its designed place, size and font.
    const QVariant kept = widget->property(designProperty);
    if (kept.isValid())
        return kept.value<Design>();
    Design design;
    design.geometry = widget->geometry();
    if (widget->testAttribute(Qt::WA_SetFont))
        design.pointSize = widget->font().pointSizeF();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        design.margin = label->margin();
    if (const auto* grid = qobject_cast<const QTableWidget*>(widget)) {
        for (int column = 0; column < grid->columnCount(); ++column)
            design.columnWidths.append(grid->columnWidth(column));
        design.minimumColumnWidth = grid->horizontalHeader()->minimumSectionSize();
        design.rowHeight = grid->verticalHeader()->defaultSectionSize();
        design.minimumRowHeight = grid->verticalHeader()->minimumSectionSize();
    }
    widget->setProperty(designProperty, QVariant::fromValue(design));
    return design;
}
