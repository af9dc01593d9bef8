#pragma once

// Draws a menu chart as one page on any paint device: a PDF writer, a printer or an image. Sizes are kept in
// millimetres and fonts in points, so the page looks the same at every resolution.

#include "MenuChart.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Fills page (in the painter's device units) with the chart: the title, the date and the temperature unit
// across the top, then the cards in a grid as large as the page lets them be.
void ZK4Chart_paint(QPainter& painter, const QRectF& page, const MenuChart& chart);

// The grid the cards are laid out in, and how much larger than their design for 40 products on A4 they are
// drawn.
struct MenuChartGrid
{
    int columns = 1;
    int rows = 1;
    double scale = 1;
};

// Where count cards go on a page of the size given, all in millimetres from the page's top-left corner.
struct MenuChartLayout
{
    MenuChartGrid grid;
    QList<QRectF> cards;
    QList<QRectF> pictures;
};

MenuChartLayout ZK4Chart_layout(int count, const QSizeF& pageMm);
