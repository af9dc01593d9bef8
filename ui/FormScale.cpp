#include "FormScale.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal designedDotsPerInch = 96;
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
    if (factor_ == 1 && fontFactor_ == 1)
        return;
    scaleFont(container);
    scaleControls(container);
}

void FormScale::scaleFont(QWidget* widget) const
{
    // A font the widget inherits grows with the font it inherits it from.
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    font.setPointSizeF(pointSize(font.pointSizeF()));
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
    scaleFont(control);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setMargin(length(label->margin()));
    if (auto* grid = qobject_cast<QTableView*>(control)) {
        QHeaderView* columns = grid->horizontalHeader();
        columns->setMinimumSectionSize(length(columns->minimumSectionSize()));
        int left = 0;
        for (int column = 0; column < columns->count(); ++column) {
            const int right = left + columns->sectionSize(column);
            grid->setColumnWidth(column, length(right) - length(left));
            left = right;
        }
        QHeaderView* rows = grid->verticalHeader();
        rows->setDefaultSectionSize(length(rows->defaultSectionSize()));
        rows->setMinimumSectionSize(length(rows->minimumSectionSize()));
    }
    if (qobject_cast<QRadioButton*>(control)) {
        // Sized to its text, which now takes more room.
        const QPoint place(length(control->x()), length(control->y()));
        control->adjustSize();
        control->move(place);
        return;
    }
    control->setGeometry(rect(control->geometry()));
}
