#include "EditorCommandLine.h"

#include "RegularFile.h"
#include "UserDialogs.h"
#include "Version.h"
#include "frmMain.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

constexpr int usageErrorStatus = 2;

EditorCommandLine exitWith(int exitCode, const QString& output)
{
    return {true, exitCode, output, {}};
}

} // namespace

bool ZK4Editor_answersWithoutWindow(const QStringList& arguments)
{
    static const QStringList answered = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                         QStringLiteral("--version")};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // After "--" even "--help" is a file name.
        if (arguments.at(i) == QLatin1String("--"))
            return false;
        if (answered.contains(arguments.at(i)))
            return true;
    }
    return false;
}

EditorCommandLine ZK4Editor_parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor of ZK4 fryer controller menu files (.cbr)."));
    // Not addHelpOption(): it also lists --help-all, whose Qt options text QCommandLineParser only prints and
    // exits with, behind our back.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The menu file to open."),
                                 QStringLiteral("[file]"));

    const QString program = QFileInfo(arguments.value(0, QStringLiteral("zk4tabulo"))).fileName();
    const auto usageError = [&](const QString& text) {
        return exitWith(usageErrorStatus, QStringLiteral("%1: %2\n%3").arg(program, text, parser.helpText()));
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help))
        return exitWith(0, parser.helpText());
    if (parser.isSet(version))
        return exitWith(0, QStringLiteral("%1 %2\n").arg(program, QLatin1String(ZK4_VERSION_DISPLAY)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("only one file can be opened"));
    return {false, 0, {}, files.value(0)};
}

void ZK4Editor_openCommandLineFile(frmMain& window, UserDialogs& dialogs, const QString& fileName)
{
    const QFileInfo file(fileName);
    // The editor has already started from its default menu: a name that leads nowhere changes nothing.
    if (!file.exists()) {
        dialogs.message(&window, ZK4File_missingMessage(fileName), QString(), UserDialogs::Icon::None,
                        UserDialogs::Buttons::Ok);
        return;
    }
    // Save writes back to the full path, whatever the working folder is later.
    window.openNamedMenuFile(file.absoluteFilePath());
}
