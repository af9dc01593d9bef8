// diff A B: what differs between two libraries, in the editor's words, one line per change; exit status as
// diff(1): 0 the same, 1 different, 2 trouble.

#include "Commands.h"
#include "MenuDiff.h"
#include "MenuFileFormat.h"

#include <CLI/CLI.hpp>
#include <QTextStream>
#include <memory>

namespace {

struct DiffOptions
{
    std::string before;
    std::string after;
};

constexpr int trouble = 2;

void diff(CliContext& context, const DiffOptions& options)
{
    // Set before the first read, because zk4cli_finish may need it on every path: a failed output
    // must not end in 1, which here means that the two differ.
    context.outputFailed = trouble;
    const QString names[] = {zk4cli_fileName(options.before), zk4cli_fileName(options.after)};
    std::unique_ptr<MenuRecords> sides[] = {std::make_unique<MenuRecords>(), std::make_unique<MenuRecords>()};
    // A is read first, and when that fails B is not opened, so one run reports at most one
    // unreadable file.
    for (int side = 0; side < 2; ++side) {
        if (!zk4cli_readMenu(context, names[side], *sides[side])) {
            // zk4cli_readMenu has just set the status to 1, so this has to come after it.
            context.status = trouble;
            return;
        }
    }
    const QStringList lines = ZK4MenuDiff_compare(*sides[0], *sides[1]);
    for (const QString& line : lines)
        context.out << line << '\n';
    // The constant is used for its value 1: lines found mean a difference, not a failure. Without
    // lines the status stays 0.
    if (!lines.isEmpty())
        context.status = ZK4CLI_FAILED;
}

} // namespace

void zk4cli_addDiffCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "diff", "Say in words what differs between two libraries, each a menu file or its JSON form; one line per "
                "change.");
    command->footer("Exit status: 0 when the two are the same, 1 when they differ, 2 when one cannot be read, when "
                    "the output fails, and for a usage error.");
    auto options = std::make_shared<DiffOptions>();
    command->add_option("A", options->before, "the library before")->required()->type_name("");
    command->add_option("B", options->after, "the library after")->required()->type_name("");
    command->callback([&context, options] { diff(context, *options); });
}
