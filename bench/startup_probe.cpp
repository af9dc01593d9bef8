// Starts either the editor's main window or an empty widget window, shows it, lets it paint once and exits:
// the program whose start-up bench_startup times.
#include "FakeDialogs.h"
#include "frmMain.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    const bool editor = argc > 1 && std::strcmp(argv[1], "editor") == 0;
    QApplication app(argc, argv);
    StartupDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (editor)
        window = std::make_unique<frmMain>(dialogs);
    else
        window = std::make_unique<QWidget>();
    window->resize(588, 493);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    window->repaint();
    return 0;
}
