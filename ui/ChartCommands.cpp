/*
 * Adds two menu items and carries out their commands: each turns the shared library into a chart,
 * asks for a file or a printer, and hands the chart to the writer or the painter. The chart is
 * built before the dialog opens, so it shows the state at the moment of the command. A cancelled
 * dialog ends the command silently, a failure with a message.
 */
#include "ChartCommands.h"

#include "Library.h"
#include "MenuChartDocument.h"
#include "MenuChartPainter.h"
#include "UserDialogs.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

namespace {

const QString chartFilter = QStringLiteral("PDF Files (*.pdf *.PDF)");
// The CLI's default, so that both make the same file.
constexpr QPageSize::PageSizeId exportPaper = QPageSize::A4;

// The window's language is always one of the ten and no group is chosen, so the chart is always made.
MenuChart buildChart(const ChartSource& source)
{
    // The products and groups are read from the shared library only after source() has returned,
    // so edits that it commits there are included.
    MenuChartOptions options;
    options.language = source.language;
    options.title = source.title;
    options.date = QDate::currentDate();
    return ZK4Chart_build(*ZK4Menus_getProductsMenu(), *ZK4Menus_getProductGroups(), source.images, options).chart;
}

} // namespace

// The window is the QObject parent and deletes this object; dialogs is held by reference and must
// outlive it.
ChartCommands::ChartCommands(QWidget& window, UserDialogs& dialogs, QMenu& fileMenu,
                             std::function<ChartSource()> source)
    : QObject(&window), window(window), dialogs(dialogs), source(std::move(source))
{
    msiExportChart = fileMenu.addAction(QStringLiteral("Export &Chart…"));
    msiExportChart->setObjectName(QStringLiteral("msiExportChart"));
    msiPrint = fileMenu.addAction(QStringLiteral("&Print…"));
    msiPrint->setObjectName(QStringLiteral("msiPrint"));
    connect(msiExportChart, &QAction::triggered, this, &ChartCommands::msiExportChart_Click);
    connect(msiPrint, &QAction::triggered, this, &ChartCommands::msiPrint_Click);
}

void ChartCommands::msiExportChart_Click()
{
    const MenuChart chart = buildChart(source());
    const QString fileName =
        dialogs.saveFile(&window, QStringLiteral("Export Chart"), chartFilter, QStringLiteral("pdf"));
    // An empty name counts as a cancelled dialog.
    if (fileName.isEmpty())
        return;
    const FileSaveResult written = ZK4Chart_writeFile(fileName, chart, exportPaper, MenuChartFormat::Pdf);
    if (!written.ok)
        dialogs.message(&window, written.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
}

void ChartCommands::msiPrint_Click()
{
    const MenuChart chart = buildChart(source());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(exportPaper));
    printer.setDocName(chart.title);
    // The chart keeps its own margins, so the printed page matches the exported one.
    printer.setFullPage(true);
    if (!dialogs.print(&window, printer))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.message(&window, QStringLiteral("The chart could not be sent to the printer."), QString(),
                        UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
        return;
    }
    // The rectangle is read after the dialog, from the printer's layout and resolution at that
    // point. It covers the whole paper, to match setFullPage: at 600 dots per inch, the 210 mm
    // width of A4 is about 4960 pixels.
    ZK4Chart_paint(painter, printer.pageLayout().fullRectPixels(printer.resolution()), chart);
    painter.end();
}
