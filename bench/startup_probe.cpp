// The editor's start-up to its first frame, the program bench_startup times: the application set up as the
// editor's own main does, the main window made and shown.
#include "EditorApplication.h"
#include "FakeDialogs.h"
#include "FirstFrame.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ZK4Editor_setUpApplication(application);
    StartupDialogs dialogs;
    frmMain window(dialogs);
    return zk4bench_exitAtFirstFrame(window);
}
