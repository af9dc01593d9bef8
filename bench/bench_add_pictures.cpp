// Adding pictures to the product image list: a 2000 x 2000 JPEG loaded, scaled to 70 x 70 and filled, the
// way the image list dialog takes in every file the user chooses.
#include "ImageListRules.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString largeJpeg(const QTemporaryDir& dir)
{
    QImage photo(2000, 2000, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int band = 0; band < 20; ++band)
        painter.fillRect(0, band * 100, 2000, 100, QColor::fromHsv(band * 18, 200, 220));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(path, "JPEG", 90);
    return path;
}

void BM_AddLargeJpeg(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = largeJpeg(dir);
    for (auto _ : state) {
        QString error;
        const QImage picture = ZK4Images_loadProductPicture(path, &error);
        if (picture.isNull())
            state.SkipWithError("the picture did not load");
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK(BM_AddLargeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
