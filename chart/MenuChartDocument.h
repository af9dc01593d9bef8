#pragma once

// The chart as the bytes of a file: a one-page PDF drawn by Qt's own PDF writer, with its fonts embedded, or
// a PNG of the same page.

#include "MenuChart.h"
#include "SafeFileWriter.h"

#include <QByteArray>
#include <QImage>
#include <QPageSize>

inline constexpr int ZK4_CHART_PNG_DPI = 150;

QByteArray ZK4Chart_pdf(const MenuChart& chart, QPageSize::PageSizeId paper);
// The page as a picture at dpi; ZK4Chart_png encodes it.
QImage ZK4Chart_image(const MenuChart& chart, QPageSize::PageSizeId paper, int dpi = ZK4_CHART_PNG_DPI);
QByteArray ZK4Chart_png(const MenuChart& chart, QPageSize::PageSizeId paper);

enum class MenuChartFormat
{
    Pdf,
    Png
};

// Saves the chart as the editor saves a menu file, so a failed save leaves an existing file as it was.
FileSaveResult ZK4Chart_writeFile(const QString& fileName, const MenuChart& chart, QPageSize::PageSizeId paper,
                                  MenuChartFormat format);
