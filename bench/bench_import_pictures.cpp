// Adding 40 pictures of 3000 x 3000 (PNG) to the product image list the way the image list dialog does, on a pool
// of one thread, of two, and of one per core, in the same run: the parallel import against the one-at-a-time one.
#include "PictureImport.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

constexpr int PICTURE_COUNT = 40;
constexpr int SIDE = 3000;

QStringList pictureFiles;

// A photo-like picture: smooth colour with some grain, so the PNG neither packs to nothing nor is pure noise.
QImage photoLike()
{
    QImage picture(SIDE, SIDE, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < SIDE; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < SIDE; ++x) {
            const int grain = random.bounded(24);
            line[x] = qRgb((x * 255 / SIDE + grain) & 0xFF, (y * 255 / SIDE + grain) & 0xFF, ((x + y) / 24) & 0xFF);
        }
    }
    return picture;
}

void makePictureFiles(const QTemporaryDir& folder)
{
    const QString first = folder.filePath(QStringLiteral("photo0.png"));
    photoLike().save(first, "PNG");
    pictureFiles.append(first);
    for (int i = 1; i < PICTURE_COUNT; ++i) {
        const QString copy = folder.filePath(QStringLiteral("photo%1.png").arg(i));
        QFile::copy(first, copy);
        pictureFiles.append(copy);
    }
}

void BM_AddPictures(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? int(state.range(0)) : QThread::idealThreadCount();
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    for (auto _ : state) {
        int added = 0;
        PictureImport import(pictureFiles, &pool);
        QEventLoop loop;
        QObject::connect(&import, &PictureImport::pictureReady, [&added] { ++added; });
        QObject::connect(&import, &PictureImport::finished, &loop, &QEventLoop::quit);
        import.start();
        if (!import.isFinished())
            loop.exec();
        if (added != PICTURE_COUNT)
            state.SkipWithError("a picture did not load");
    }
    state.counters["threads"] = threads;
}

} // namespace

// 0 stands for one thread per core.
BENCHMARK(BM_AddPictures)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddPictures)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddPictures)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QTemporaryDir folder;
    makePictureFiles(folder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
