#include "EditorApplication.h"

#include "SizedFileIconEngine.h"

#include <QApplication>
#include <QIcon>

void ZK4Editor_setUpApplication(QApplication& application)
{
    // The name of the data folder DefaultMenu.cbr is looked for in, whatever the executable is called.
    application.setApplicationName(QStringLiteral("zk4tabulo"));
    // Lets the desktop match the window to its .desktop file and icon.
    application.setDesktopFileName(QStringLiteral(ZK4_APP_ID));
    // Qt's own icon would decode all six sizes here, before the first frame; offscreen none is ever drawn.
    application.setWindowIcon(
        QIcon(new SizedFileIconEngine(QStringLiteral(":/icons/icon-%1.pixels"), {16, 32, 48, 64, 128, 256})));
}
