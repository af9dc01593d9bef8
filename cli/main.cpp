#include "Cli.h"
#include "CliPictureModule.h"
#include "CliSupport.h"
#include "SafeFileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[])
{
    // Output past a file size limit (ulimit -f) then fails with a message instead of killing the program.
    ZK4File_keepRunningPastFileSizeLimit();
    // Standard error carries the program's own messages, one line per file; the toolkit's notes on its setup
    // (no runtime folder, say) would break that.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // Only the chart measures and draws text, which needs the platform's fonts and so the GUI application. Every
    // other command would spend most of its time setting up and tearing down fonts it never uses.
    const CliPictureSource pictures(zk4cli_loadPictureModule);
    std::unique_ptr<QCoreApplication> app;
    if (zk4cli_drawsText(argc, argv)) {
        QString why;
        const CliPictures* part = pictures.pictures(why);
        if (!part) {
            std::fprintf(stderr, "zk4tabulo-cli: %s\n", qPrintable(why));
            return ZK4CLI_FAILED;
        }
        app = part->drawingApplication(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#ifdef _WIN32
    // The bytes written are the bytes meant, without \r before each \n: dump's JSON and anything else written
    // to standard output are the same as on Linux, and pipe into build unchanged.
    _setmode(STDOUT_FILENO, _O_BINARY);
    _setmode(STDERR_FILENO, _O_BINARY);
#endif
    // On the descriptors themselves, so that a failed write is seen at the flush with its errno.
    QFile standardOutput;
    QFile standardError;
    standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    standardError.open(STDERR_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    QTextStream out(&standardOutput);
    QTextStream err(&standardError);
#ifdef _WIN32
    // argv holds the arguments in the ANSI code page, which few file names survive; Qt takes them from the
    // UTF-16 command line (CommandLineToArgvW).
    return zk4cli_run(QCoreApplication::arguments(), pictures, out, err);
#else
    return zk4cli_run(argc, argv, pictures, out, err);
#endif
}
