#include "DefaultImages.h"
#include "EditorCommandLine.h"
#include "QtUserDialogs.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The name of the data folder DefaultMenu.cbr is looked for in, whatever the executable is called.
    application.setApplicationName(QStringLiteral("zk4tabulo"));
    // Lets the desktop match the window to its .desktop file and icon.
    application.setDesktopFileName(QStringLiteral(ZK4_APP_ID));
    application.setWindowIcon(ZK4Images_windowIcon());

    const EditorCommandLine commandLine = ZK4Editor_parseCommandLine(application.arguments());
    if (commandLine.exits) {
        std::fputs(qPrintable(commandLine.output), commandLine.exitCode == 0 ? stdout : stderr);
        return commandLine.exitCode;
    }
    QtUserDialogs dialogs;
    frmMain window(dialogs);
    if (!commandLine.fileName.isEmpty())
        ZK4Editor_openCommandLineFile(window, dialogs, commandLine.fileName);
    window.show();
    application.exec();
    return 0;
}
