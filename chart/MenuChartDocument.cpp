/*
 * Renders a chart to PDF or PNG bytes in memory and saves them. One paint routine draws on either
 * the PDF writer or an image, so both formats share a layout. A save opens its target before
 * rendering, so a failed open costs no drawing, and then hands over the complete bytes in one
 * commit.
 */
#include "MenuChartDocument.h"

#include "MenuChartPainter.h"
#include "SafeFileWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace {

// Fine enough that the cards' thin lines and small type keep their places; the pictures carry their own
// resolution.
constexpr int pdfResolution = 1200;

} // namespace

QByteArray ZK4Chart_pdf(const MenuChart& chart, QPageSize::PageSizeId paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(paper));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(pdfResolution);
        writer.setTitle(chart.title);
        writer.setCreator(QStringLiteral("ZK4 Tabulo"));
        // Declared after the writer so that it is destroyed first; both end with this block, which
        // completes the PDF before bytes is returned.
        QPainter painter(&writer);
        ZK4Chart_paint(painter, QRectF(0, 0, writer.width(), writer.height()), chart);
    }
    return bytes;
}

QImage ZK4Chart_image(const MenuChart& chart, QPageSize::PageSizeId paper, int dpi)
{
    const QSize size = QPageSize(paper).sizePixels(dpi);
    QImage image(size, QImage::Format_RGB32);
    // The painter takes its millimetre scale from the image's density, so this is set before
    // painting: 150 / 0.0254 = 5905.5, rounded to 5906.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    ZK4Chart_paint(painter, QRectF(QPointF(0, 0), size), chart);
    return image;
}

QByteArray ZK4Chart_png(const MenuChart& chart, QPageSize::PageSizeId paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ZK4Chart_image(chart, paper).save(&buffer, "PNG");
    return bytes;
}

FileSaveResult ZK4Chart_writeFile(const QString& fileName, const MenuChart& chart, QPageSize::PageSizeId paper,
                                  MenuChartFormat format)
{
    SafeFileWriter file(fileName);
    if (file.open())
        file.commit(format == MenuChartFormat::Pdf ? ZK4Chart_pdf(chart, paper) : ZK4Chart_png(chart, paper), 0);
    return file.result();
}
