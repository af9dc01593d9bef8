// Adding 40 pictures of 3000 x 3000 (PNG) to the product image list the way the image list dialog does, on a pool
// of one thread, of two, of one per core and on the import's own pool (every core but one), in the same run: the
// parallel import against the one-at-a-time one, and the longest the event loop waited meanwhile.
#include "PhotoLike.h"
#include "PictureImport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int PICTURE_COUNT = 40;
constexpr int SIDE = 3000;

QStringList pictureFiles;

void makePictureFiles(const QTemporaryDir& folder)
{
    const QString first = folder.filePath(QStringLiteral("photo0.png"));
    zk4bench_photoLike(SIDE, SIDE).save(first, "PNG");
    pictureFiles.append(first);
    for (int i = 1; i < PICTURE_COUNT; ++i) {
        const QString copy = folder.filePath(QStringLiteral("photo%1.png").arg(i));
        QFile::copy(first, copy);
        pictureFiles.append(copy);
    }
}

// One import on pool (the import's own when null); returns the longest the event loop went without answering a
// timer that asks every millisecond, as a window's events would wait.
double importOnce(benchmark::State& state, QThreadPool* pool)
{
    int added = 0;
    PictureImport import(pictureFiles, pool);
    QEventLoop loop;
    QObject::connect(&import, &PictureImport::pictureReady, [&added] { ++added; });
    QObject::connect(&import, &PictureImport::finished, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticks.start(1);
    import.start();
    if (!import.isFinished())
        loop.exec();
    if (added != PICTURE_COUNT)
        state.SkipWithError("a picture did not load");
    return double(longest);
}

void BM_AddPictures(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? int(state.range(0)) : QThread::idealThreadCount();
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    double longest = 0;
    for (auto _ : state)
        longest = std::max(longest, importOnce(state, &pool));
    state.counters["threads"] = threads;
    state.counters["longest_wait_ms"] = longest;
}

// As the image list imports: on the import's own pool, a thread for every core but one.
void BM_AddPicturesOwnPool(benchmark::State& state)
{
    double longest = 0;
    for (auto _ : state)
        longest = std::max(longest, importOnce(state, nullptr));
    state.counters["threads"] = std::max(1, QThread::idealThreadCount() - 1);
    state.counters["longest_wait_ms"] = longest;
}

} // namespace

// 0 stands for one thread per core.
BENCHMARK(BM_AddPictures)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddPictures)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddPictures)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddPicturesOwnPool)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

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
