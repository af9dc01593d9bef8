// Adding 39 PNGs of 4000 x 3000 through the image list of the real main window, as a user does: Image List, Add
// Image, the files chosen, the progress window after half a second, the list filled, the window told of the change.
// Timed are the whole import and the longest the window's event loop went without answering a timer that asks
// every millisecond (the goal: within a frame, 16 ms), and the most CPU time the main thread spent between two of
// its ticks, which is the program's own share of a wait. The references in the same run: the same files decoded on
// the import's pool with nothing else on the main thread (what the workers alone cost the event loop), and the
// event loop with nothing to do (what the machine's other work costs it). The platform is QT_QPA_PLATFORM's: run
// it offscreen and under Xvfb (xvfb-run -a).
#include "FakeDialogs.h"
#include "Library.h"
#include "MenuFile.h"
#include "PhotoLike.h"
#include "PictureImport.h"
#include "PrivateSettings.h"
#include "QtUserDialogs.h"
#include "Records.h"
#include "frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int PICTURE_COUNT = ZK4_MAX_IMAGES - 1;
constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;

QTemporaryDir* folder;
QStringList pictureFiles;

// One picture under many names (hard links): every file is read and decoded in full, without 39 copies on disk.
void makePictureFiles()
{
    const QString first = folder->filePath(QStringLiteral("photo0.png"));
    zk4bench_photoLike(WIDTH, HEIGHT).save(first, "PNG");
    pictureFiles.append(first);
    for (int i = 1; i < PICTURE_COUNT; ++i) {
        const QString name = folder->filePath(QStringLiteral("photo%1.png").arg(i));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
            QFile::copy(first, name);
        pictureFiles.append(name);
    }
}

// The default menu of the window: a list of one picture, which every product shows, so that all 39 files fit.
void writeOnePictureMenu()
{
    ZK4Menus_loadDefaultLibrary();
    for (Product& product : ZK4Menus_getProductsMenu()->products)
        product.imageIndex = 0;
    QImage white(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
    white.fill(Qt::white);
    ZK4MenuFile_writeFile(folder->filePath(QStringLiteral("DefaultMenu.cbr")), {white});
}

// Chooses the picture files in the Add Image dialog; the progress window is the real one.
class ChoosingDialogs : public StartupDialogs
{
public:
    QStringList openFiles(QWidget*, const QString&, const QString&) override { return pictureFiles; }
    std::unique_ptr<UserProgress> progress(QWidget* parent, const QString& text, int maximum,
                                           std::function<void()> canceled) override
    {
        return real.progress(parent, text, maximum, std::move(canceled));
    }

private:
    QtUserDialogs real;
};

// The longest gap between the ticks of a timer that asks every millisecond, and the most CPU time the main thread
// spent within one gap: the first is what the user waits, the second the part of it that is the program's own work
// and not the wait for a core on a busy machine.
class EventLoopWaits
{
public:
    EventLoopWaits()
    {
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [this] { tick(); });
        sinceTick.start();
        cpuAtTick = threadCpuMs();
        ticks.start(1);
    }
    double longestMs()
    {
        tick();
        return double(longest);
    }
    double busiestMs()
    {
        tick();
        return busiest;
    }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    void tick()
    {
        longest = std::max(longest, sinceTick.restart());
        const double cpu = threadCpuMs();
        busiest = std::max(busiest, cpu - cpuAtTick);
        cpuAtTick = cpu;
    }

    QTimer ticks;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    double cpuAtTick = 0;
    double busiest = 0;
};

struct ImportFigures
{
    double seconds = 0;
    double longestWaitMs = 0;
    double busiestMs = 0;
};

// What run costs the event loop that it runs in (or that runs it).
template <typename Run> ImportFigures timed(const Run& run)
{
    EventLoopWaits waits;
    QElapsedTimer clock;
    clock.start();
    run();
    return {clock.nsecsElapsed() / 1e9, waits.longestMs(), waits.busiestMs()};
}

void report(benchmark::State& state, std::vector<ImportFigures> runs)
{
    if (runs.empty())
        return;
    std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.seconds < b.seconds; });
    state.counters["median_s"] = runs[runs.size() / 2].seconds;
    std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.longestWaitMs < b.longestWaitMs; });
    state.counters["median_longest_wait_ms"] = runs[runs.size() / 2].longestWaitMs;
    state.counters["worst_longest_wait_ms"] = runs.back().longestWaitMs;
    std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.busiestMs < b.busiestMs; });
    state.counters["median_busiest_ms"] = runs[runs.size() / 2].busiestMs;
    state.counters["worst_busiest_ms"] = runs.back().busiestMs;
}

void BM_AddPicturesThroughTheImageList(benchmark::State& state)
{
    std::vector<ImportFigures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        ChoosingDialogs dialogs;
        frmMain window(dialogs, QStringList{folder->path()});
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown");
            break;
        }
        QApplication::setActiveWindow(&window);
        state.ResumeTiming();

        ImportFigures figures;
        // The image list is modal: Add Image is clicked from its own event loop, which the import runs in too.
        QTimer::singleShot(0, &window, [&] {
            auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* add = list ? list->findChild<QPushButton*>(QStringLiteral("btnAddImage")) : nullptr;
            if (!add) {
                state.SkipWithError("the image list did not open");
                return;
            }
            figures = timed([add] { add->click(); });
            list->reject();
        });
        window.findChild<QPushButton*>(QStringLiteral("btnImageList"))->click();
        if (figures.seconds == 0)
            break;
        state.SetIterationTime(figures.seconds);
        runs.push_back(figures);
    }
    report(state, runs);
}

// The same files decoded on the import's pool and nothing else: what the workers alone cost the event loop.
void BM_DecodeOnly(benchmark::State& state)
{
    std::vector<ImportFigures> runs;
    for (auto _ : state) {
        PictureImport import(pictureFiles);
        QEventLoop loop;
        QObject::connect(&import, &PictureImport::finished, &loop, &QEventLoop::quit);
        runs.push_back(timed([&] {
            import.start();
            if (!import.isFinished())
                loop.exec();
        }));
        state.SetIterationTime(runs.back().seconds);
    }
    report(state, runs);
}

// Two seconds of the event loop with nothing to do.
void BM_EventLoopAlone(benchmark::State& state)
{
    std::vector<ImportFigures> runs;
    for (auto _ : state) {
        runs.push_back(timed([] {
            QEventLoop loop;
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
        }));
    }
    report(state, runs);
}

} // namespace

BENCHMARK(BM_EventLoopAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPicturesThroughTheImageList)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    zk4bench_keepSettingsIn(temporary.path());
    makePictureFiles();
    writeOnePictureMenu();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
