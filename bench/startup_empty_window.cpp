// The floor of any Qt Widgets program's first frame: an empty window, linking Qt alone.
#include "FirstFrame.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(588, 493);
    return zk4bench_exitAtFirstFrame(window);
}
