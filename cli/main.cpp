#include "Cli.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The chart measures and draws text with the platform's fonts, which need the GUI application; the program
    // never shows a window, so it needs no screen either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the program's own messages, one line per file; the toolkit's notes on its setup
    // (no runtime folder, say) would break that.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    // On the descriptors themselves, so that a failed write is seen at the flush with its errno.
    QFile standardOutput;
    QFile standardError;
    standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    standardError.open(STDERR_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    QTextStream out(&standardOutput);
    QTextStream err(&standardError);
    return zk4cli_run(QGuiApplication::arguments(), out, err);
}
