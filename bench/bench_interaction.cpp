// The editor's interactions as a user makes them, on the real main window: each is real input (a click, a key)
// given to the window as the platform gives it, timed until the event loop has nothing left to do after the
// repaint, so queued work and the layout it causes count too. Selecting another product, switching the input
// language (40 CJK names listed again), switching between the views, and opening a menu file of 40 pictures with
// Ctrl+O. The goal for each is one frame, 16 ms; a switch to the groups view has a median of 6 ms as its own. The
// main thread's own CPU time is given beside the time until idle: on a busy machine the difference is the wait for
// a core. The platform is QT_QPA_PLATFORM's: run it offscreen and under Xvfb (xvfb-run -a).
#include "FakeDialogs.h"
#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"
#include "PrivateSettings.h"
#include "frmMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double frameMs = 16;
constexpr double groupsViewGoalMs = 6;

// Two neighbouring input languages, so that one key moves between them.
constexpr int firstCjk = 8;
constexpr int secondCjk = 9;

QTemporaryDir* folder;
QString fortyPictureFile;

// Every product named in Korean and in Katakana, so that a change of language lays out 40 CJK names.
void nameEveryProduct()
{
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        Product& product = ZK4Menus_getProductsMenu()->products[slot];
        Utility_copyNameZeroFill(product.names[firstCjk], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("치킨버거%1\n감자튀김").arg(slot)));
        Utility_copyNameZeroFill(product.names[secondCjk], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("チキン%1\nバーガー").arg(slot)));
    }
}

QString writeFortyPictureFile()
{
    ZK4Menus_loadDefaultLibrary();
    nameEveryProduct();
    QList<QImage> pictures;
    for (int k = 0; k < ZK4_MAX_IMAGES; ++k) {
        QImage picture(ZK4_IMAGE_SIDE, ZK4_IMAGE_SIDE, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(k * 9, 200, 220));
        pictures.append(picture);
    }
    const QString path = folder->filePath(QStringLiteral("forty.cbr"));
    ZK4MenuFile_writeFile(path, pictures);
    return path;
}

// Answers the open dialog with the 40-picture file.
class OpeningDialogs : public StartupDialogs
{
public:
    QString openFile(QWidget*, const QString&, const QString&) override { return fortyPictureFile; }
};

// Counts the paints of any widget of the window.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class Window
{
public:
    Window()
    {
        window = std::make_unique<frmMain>(dialogs, QStringList{folder->path()});
        window->show();
        // Without a window manager (Xvfb) nothing activates the window: keys go to the active window's focus.
        exposed = QTest::qWaitForWindowExposed(window.get());
        QApplication::setActiveWindow(window.get());
        // A click a window before, at the same place, would make this window's first click a double-click.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          QPoint(window->width() - 2, window->height() - 2));
        nameEveryProduct();
        qApp->installEventFilter(&counter);
        settle();
    }
    ~Window() { qApp->removeEventFilter(&counter); }

    template <typename T> T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    struct Timing
    {
        double seconds = 0;    // 0 when nothing was repainted within a second
        double cpuSeconds = 0; // of the main thread alone
    };

    // From the input to the moment the event loop would wait again with the window repainted.
    Timing untilIdle(const std::function<void()>& input)
    {
        QEventLoop loop;
        const int before = counter.paints;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (counter.paints > before)
                loop.quit();
        });
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        const double cpuBefore = threadCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        input();
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        return {counter.paints > before ? seconds : 0, threadCpuSeconds() - cpuBefore};
    }

    static double threadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    // Lets whatever the last step left queued run before the next is timed.
    void settle() { QTest::qWait(20); }

    // A click at a point of a control, given to the window as the platform gives a mouse click.
    void click(QWidget* control, QPoint at)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window.get(), at));
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    OpeningDialogs dialogs;
    std::unique_ptr<frmMain> window;
    PaintCounter counter;
    bool exposed = false;
};

double medianMs(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0;
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2] * 1000;
}

// Times one interaction per iteration; step gets the iteration's number, gives the input and returns whether the
// one before had its effect. The counters give the median, the slowest and how many took longer than a frame;
// the times are returned in the order of the iterations.
template <typename Step> std::vector<double> eachInteraction(benchmark::State& state, Window& w, Step step)
{
    if (!w.exposed) {
        state.SkipWithError("the window was not shown");
        return {};
    }
    std::vector<double> times;
    std::vector<double> cpuTimes;
    int iteration = 0;
    for (auto _ : state) {
        bool worked = true;
        const Window::Timing timing = w.untilIdle([&] { worked = step(iteration); });
        if (!worked || timing.seconds == 0) {
            state.SkipWithError(worked ? "the window was not repainted" : "the input did not do its work");
            break;
        }
        state.SetIterationTime(timing.seconds);
        times.push_back(timing.seconds);
        cpuTimes.push_back(timing.cpuSeconds);
        ++iteration;
        state.PauseTiming();
        w.settle();
        state.ResumeTiming();
    }
    if (times.empty())
        return times;
    state.counters["median_ms"] = medianMs(times);
    state.counters["slowest_ms"] = *std::max_element(times.begin(), times.end()) * 1000;
    state.counters["main_cpu_ms"] = medianMs(cpuTimes);
    state.counters["past_frame"] =
        double(std::count_if(times.begin(), times.end(), [](double seconds) { return seconds * 1000 > frameMs; }));
    return times;
}

void BM_SelectAnotherProduct(benchmark::State& state)
{
    Window w;
    auto* list = w.control<QTableWidget>("dgvMenuItems");
    int expected = list->currentRow();
    eachInteraction(state, w, [&](int i) {
        const bool selected = list->currentRow() == expected;
        expected = (7 * (i + 1)) % 12;
        w.click(list->viewport(), list->visualRect(list->model()->index(expected, 1)).center());
        return selected;
    });
}

void BM_SwitchInputLanguage(benchmark::State& state)
{
    Window w;
    auto* languages = w.control<QComboBox>("cbInputLanguage");
    languages->setCurrentIndex(firstCjk);
    languages->setFocus();
    w.settle();
    eachInteraction(state, w, [&](int i) {
        const bool switched = languages->currentIndex() == (i % 2 == 0 ? firstCjk : secondCjk);
        w.key(i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        return switched;
    });
}

// Each way apart too: even iterations switch to the groups view, odd ones back to the products view.
void BM_SwitchViews(benchmark::State& state)
{
    Window w;
    auto* toGroups = w.control<QLabel>("lblMenuGroups");
    const std::vector<double> times = eachInteraction(state, w, [&](int i) {
        // The groups view makes its controls, its link back among them, when it is first shown: the first switch
        // is timed with that work.
        QLabel* link = i % 2 == 0 ? toGroups : w.control<QLabel>("lblMenuProducts");
        const bool shown = link->isVisible();
        w.click(link, link->rect().center());
        return shown;
    });
    std::vector<double> eachWay[2];
    for (std::size_t i = 0; i < times.size(); ++i)
        eachWay[i % 2].push_back(times[i]);
    state.counters["to_groups_median_ms"] = medianMs(eachWay[0]);
    state.counters["to_products_median_ms"] = medianMs(eachWay[1]);
    state.counters["groups_goal_ms"] = groupsViewGoalMs;
}

void BM_OpenFortyPictureFile(benchmark::State& state)
{
    Window w;
    eachInteraction(state, w, [&](int i) {
        const bool opened = i == 0 || w.window->windowTitle().contains(QStringLiteral("forty.cbr"));
        w.key(Qt::Key_O, Qt::ControlModifier);
        return opened;
    });
}

} // namespace

BENCHMARK(BM_SelectAnotherProduct)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SwitchInputLanguage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SwitchViews)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenFortyPictureFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    zk4bench_keepSettingsIn(temporary.path());
    fortyPictureFile = writeFortyPictureFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
