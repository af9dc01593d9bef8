#include "Cli.h"

#include "Commands.h"
#include "FileNames.h"
#include "TerminalText.h"
#include "Version.h"

#include <CLI/CLI.hpp>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstring>

namespace {

using AddCommand = void (*)(CLI::App&, CliContext&);

// Every command, in the order the help lists them.
const AddCommand commands[] = {
    zk4cli_addNewCommand,   zk4cli_addVerifyCommand, zk4cli_addDumpCommand,  zk4cli_addNamesCommand,
    zk4cli_addBuildCommand, zk4cli_addDiffCommand,   zk4cli_addChartCommand,
};

const char exitStatus[] = "Exit status: as the help of each command says; 2 for a usage error.";

// What is wrong with the command line, in one line that starts with the command it concerns.
QString usageError(const CLI::App& app, const CLI::ParseError& error)
{
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty()) {
        const std::vector<std::string> rest = app.remaining();
        if (rest.empty())
            return QStringLiteral("missing COMMAND");
        const QString word = QString::fromStdString(rest.front());
        return (word.startsWith(u'-') ? QStringLiteral("unknown option: ") : QStringLiteral("unknown command: ")) +
               word;
    }
    // A command with commands of its own ("names export") is named by its whole path.
    const CLI::App* deepest = chosen.front();
    QString name = QString::fromStdString(deepest->get_name());
    while (!deepest->get_subcommands().empty()) {
        deepest = deepest->get_subcommands().front();
        name += u' ' + QString::fromStdString(deepest->get_name());
    }
    const CLI::App& command = *deepest;
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // An option the command does not know leaves its required arguments unfilled: the option is the error.
        for (const std::string& word : command.remaining())
            if (word.size() > 1 && word.front() == '-')
                return name + QStringLiteral(": unknown option: ") + QString::fromStdString(word);
        for (const CLI::Option* option : command.get_options())
            if (option->get_required() && option->count() == 0)
                return name + QStringLiteral(": missing ") + QString::fromStdString(option->get_name());
    }
    QString text = QString::fromStdString(error.what());
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return name + QStringLiteral(": ") + text;
}

int runWords(std::vector<std::string> words, const CliPictureSource& pictures, QTextStream& out, QTextStream& err)
{
    CliContext context{out, err, pictures};
    for (const std::string& word : words) {
        if (!ZK4File_nameSurvivesText(QByteArray::fromStdString(word))) {
            err << ZK4File_notTextMessage(QByteArray::fromStdString(word)) << '\n';
            context.status = ZK4CLI_USAGE;
            return zk4cli_finish(context);
        }
    }

    CLI::App app("Reads, checks and writes ZK4 menu files with the editor's own reader and writer.", "zk4tabulo-cli");
    // CLI11 would take "/x" for an option on Windows; the options are the same everywhere and an absolute path
    // written with slashes stays a path.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("zk4tabulo-cli ") + ZK4_VERSION_DISPLAY, "Show the program version");
    app.require_subcommand(1);
    app.footer(exitStatus);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    // The commands take their help flag, footer and formatter from here as they are added.
    app.set_help_flag("-h,--help", "Show this help");

    for (const AddCommand add : commands)
        add(app, context);
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        command->group("Commands");
    app.set_help_flag("-h,--help", "Show this help; COMMAND -h shows the help of a command");

    // CLI11 takes the arguments last first.
    std::reverse(words.begin(), words.end());
    try {
        app.parse(words);
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
    } catch (const CLI::CallForHelp&) {
        out << QString::fromStdString(app.help());
    } catch (const CLI::ParseError& error) {
        err << ZK4Text_terminalSafe(usageError(app, error)) << '\n' << QString::fromStdString(app.help());
        context.status = ZK4CLI_USAGE;
    }
    return zk4cli_finish(context);
}

} // namespace

bool zk4cli_drawsText(int argc, const char* const argv[])
{
    // The program's own options take no value, so the first word that is not an option names the command.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            return std::strcmp(argv[i], "chart") == 0;
    return false;
}

int zk4cli_run(int argc, const char* const argv[], const CliPictureSource& pictures, QTextStream& out, QTextStream& err)
{
    return runWords(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), pictures, out, err);
}

int zk4cli_run(const QStringList& arguments, const CliPictureSource& pictures, QTextStream& out, QTextStream& err)
{
    std::vector<std::string> words;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.push_back(ZK4File_nameBytes(arguments[i]).toStdString());
    return runWords(std::move(words), pictures, out, err);
}
