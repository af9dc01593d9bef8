/*
 * Does the command line's picture work with Qt's GUI types: the application for drawing text, the
 * codec, the default pictures and the chart. The class holds no data, so one constant instance
 * serves every caller. A chart passes from menu file to records, to the editor's form, to a built
 * chart and then to a PDF or PNG file, and a failed read, build or write ends it there.
 */
#include "QtCliPictures.h"

#include "CliSupport.h"
#include "DefaultImages.h"
#include "ImageConversion.h"
#include "MenuChartDocument.h"
#include "MenuFile.h"
#include "QtPictureCodec.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The menu as the editor holds it after opening it, pictures and all; the chart's own, never the working records.
struct ChartMenu
{
    ProductLibrary library{};
    ProductGroups_Tag groups{};
    QList<QImage> images;
};

class QtCliPictures final : public CliPictures
{
public:
    std::unique_ptr<QCoreApplication> drawingApplication(int& argc, char** argv) const override
    {
#ifndef _WIN32
        // It never shows a window, so it needs no screen either. Windows' own platform needs none, and the
        // offscreen one there would find no fonts.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // The platform is chosen during construction, so the variable must be set before this. Qt
        // keeps the reference to argc, which must therefore outlive the application.
        return std::make_unique<QGuiApplication>(argc, argv);
    }

    const PictureCodec& codec() const override
    {
        return ZK4Pictures_qtCodec();
    }

    QList<PicturePixels> defaultPictures() const override
    {
        const QList<QImage> images = ZK4Images_defaultProductImages();
        // Sized up front because the conversion writes raw bytes into elements that must already
        // exist.
        QList<PicturePixels> pictures(images.size());
        for (qsizetype k = 0; k < images.size(); ++k)
            Utility_imageToZK4Pixels(images[k], reinterpret_cast<uint8_t*>(pictures[k].data()));
        return pictures;
    }

    void writeChart(CliContext& context, const CliChartRequest& request) const override
    {
        auto records = std::make_unique<MenuRecords>();
        if (!zk4cli_readMenu(context, request.file, *records))
            return;
        auto menu = std::make_unique<ChartMenu>();
        ZK4MenuSource_editorRecords(*records, menu->library, menu->groups, menu->images);
        MenuChartOptions options;
        options.language = request.language;
        options.group = request.group;
        options.all = request.all;
        options.title = QFileInfo(request.file).fileName();
        options.date = QDate::currentDate();
        const MenuChartResult chart = ZK4Chart_build(menu->library, menu->groups, menu->images, options);
        if (!chart.ok) {
            // Failures up to the built chart name the menu file; only a failed write names the
            // output.
            zk4cli_fileFailed(context, request.file, chart.message);
            return;
        }
        const FileSaveResult written =
            ZK4Chart_writeFile(request.output, chart.chart, request.letter ? QPageSize::Letter : QPageSize::A4,
                               request.png ? MenuChartFormat::Png : MenuChartFormat::Pdf);
        if (!written.ok)
            zk4cli_fileFailed(context, request.output, written.cause);
    }
};

} // namespace

const CliPictures& zk4cli_qtPictures()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QtCliPictures pictures;
    return pictures;
}
