#include "EditorApplication.h"
#include "EditorCommandLine.h"
#include "FileNames.h"
#include "QtUserDialogs.h"
#include "SafeFileWriter.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>

namespace {

int printAndExit(const EditorCommandLine& commandLine)
{
    std::fputs(qPrintable(commandLine.output), commandLine.exitCode == 0 ? stdout : stderr);
    return commandLine.exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    // A save past a file size limit (ulimit -f) then fails with "File too large" instead of closing the window
    // with the user's edits.
    ZK4File_keepRunningPastFileSizeLimit();
    // --help and --version answer over ssh, in scripts and in packaging tools: the GUI application needs a
    // display and aborts without one, so it is made only for a window.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i) {
        // A file name Qt cannot hold as it is would open another file, or none.
        if (!ZK4File_nameSurvivesText(argv[i])) {
            std::fprintf(stderr, "zk4tabulo: %s\n", qPrintable(ZK4File_notTextMessage(argv[i])));
            return 2;
        }
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (ZK4Editor_answersWithoutWindow(rawArguments)) {
        const QCoreApplication application(argc, argv);
        return printAndExit(ZK4Editor_parseCommandLine(QCoreApplication::arguments()));
    }

    QApplication application(argc, argv);
    ZK4Editor_setUpApplication(application);

    const EditorCommandLine commandLine = ZK4Editor_parseCommandLine(application.arguments());
    if (commandLine.exits)
        return printAndExit(commandLine);
    QtUserDialogs dialogs;
    frmMain window(dialogs);
    if (!commandLine.fileName.isEmpty())
        ZK4Editor_openCommandLineFile(window, dialogs, commandLine.fileName);
    window.show();
    application.exec();
    return 0;
}
