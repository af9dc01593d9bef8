// The editor's interactions on the real main window, offscreen, each up to the repainted window: selecting another
// product, switching the input language (40 CJK names listed again), switching views, and opening a menu file of
// 40 pictures. The goal for each is one frame, 16 ms.
#include "DefaultImages.h"
#include "FakeDialogs.h"
#include "Library.h"
#include "MenuFile.h"
#include "NameField.h"
#include "frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int korean = 6;
constexpr int katakana = 9;

QTemporaryDir* folder;
QString fortyPictureFile;

// Every product named in Korean and Katakana, so that a change of language lays out 40 CJK names.
void nameEveryProduct()
{
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        Product& product = ZK4Menus_getProductsMenu()->products[slot];
        Utility_copyNameZeroFill(product.names[korean], ZK4_PRODUCT_NAME_SIZE,
                                 Utility_convertUnicodeToUtf8(QStringLiteral("치킨버거%1\n감자튀김").arg(slot)));
        Utility_copyNameZeroFill(product.names[katakana], ZK4_PRODUCT_NAME_SIZE,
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

class Window
{
public:
    Window()
    {
        window = std::make_unique<frmMain>(dialogs, QStringList{folder->path()});
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
        nameEveryProduct();
    }

    template <typename T> T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // The window as the next frame shows it.
    void paint() { window->repaint(); }

    StartupDialogs dialogs;
    std::unique_ptr<frmMain> window;
    bool exposed = false;
};

// Times one interaction per iteration, each up to the repainted window; step gets the iteration's number.
template <typename Step> void eachFrame(benchmark::State& state, Window& w, Step step)
{
    if (!w.exposed)
        state.SkipWithError("the window was not shown");
    int iteration = 0;
    for (auto _ : state) {
        step(iteration++);
        w.paint();
    }
}

void BM_SelectAnotherProduct(benchmark::State& state)
{
    Window w;
    auto* list = w.control<QTableWidget>("dgvMenuItems");
    eachFrame(state, w, [list](int i) { list->selectRow((7 * (i + 1)) % ZK4_PRODUCT_COUNT); });
}

void BM_SwitchInputLanguage(benchmark::State& state)
{
    Window w;
    auto* languages = w.control<QComboBox>("cbInputLanguage");
    eachFrame(state, w, [languages](int i) { languages->setCurrentIndex(i % 2 == 0 ? katakana : korean); });
}

void BM_SwitchViews(benchmark::State& state)
{
    Window w;
    auto* toGroups = w.control<QLabel>("lblMenuGroups");
    auto* toProducts = w.control<QLabel>("lblMenuProducts");
    eachFrame(state, w, [&](int i) { emit(i % 2 == 0 ? toGroups : toProducts)->linkActivated(QString()); });
}

void BM_OpenFortyPictureFile(benchmark::State& state)
{
    Window w;
    eachFrame(state, w, [&](int) {
        if (!w.window->openNamedMenuFile(fortyPictureFile))
            state.SkipWithError("the file did not open");
    });
}

} // namespace

BENCHMARK(BM_SelectAnotherProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchInputLanguage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFortyPictureFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    // Opening a file puts it in the recent files: never in the settings of whoever runs the benchmark.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temporary.path());
    fortyPictureFile = writeFortyPictureFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
