// build MENU.json -o MENU.cbr [--base OLD.cbr] [--no-rules]: the JSON form made a menu file again by the
// editor's own writer, refused with the editor's words where the editor could never have stored it.

#include "Commands.h"
#include "MenuBuild.h"
#include "MenuFileFormat.h"

#include <CLI/CLI.hpp>
#include <QTextStream>
#include <memory>

namespace {

struct BuildOptions
{
    std::string input;
    std::string output;
    std::string base;
    bool noRules = false;
};

// Reads everything first and writes last, so an unreadable input or base ends the command before
// the output is touched.
void build(CliContext& context, const BuildOptions& options)
{
    const QString input = zk4cli_fileName(options.input);
    auto records = std::make_unique<MenuRecords>();
    if (!zk4cli_readMenu(context, input, *records))
        return;
    // Stays null without --base. The build options below hold only a raw pointer to these records,
    // so they must live until ZK4MenuBuild_writeFile has returned.
    std::unique_ptr<MenuRecords> base;
    if (!options.base.empty()) {
        base = std::make_unique<MenuRecords>();
        if (!zk4cli_readMenu(context, zk4cli_fileName(options.base), *base))
            return;
    }
    MenuBuildOptions buildOptions;
    buildOptions.base = base.get();
    buildOptions.rules = !options.noRules;
    const QString output = zk4cli_fileName(options.output);
    const MenuBuildResult result = ZK4MenuBuild_writeFile(*records, buildOptions, output);
    const QString printed = zk4cli_printedName(input);
    // Notes and warnings are printed even when the file is written, and they leave the status
    // alone: two warnings, no refusal and a successful write still end with 0.
    for (const QString& note : result.notes)
        context.err << printed << ": " << zk4cli_builtInNote(note) << '\n';
    for (const QString& warning : result.warnings)
        context.err << printed << ": " << warning << '\n';
    for (const QString& refusal : result.refusals)
        context.err << printed << ": " << refusal << '\n';
    context.err.flush();
    // Refusals concern the input and were printed above under its name, so only the status is left
    // to set. A failure without refusals has its reason in the result's cause and is told under
    // the output's name.
    if (!result.refusals.isEmpty())
        context.status = ZK4CLI_FAILED;
    else if (!result.ok)
        zk4cli_fileFailed(context, output, result.cause);
}

} // namespace

void zk4cli_addBuildCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "build", "Write the library of a JSON form (as dump prints it) as a menu file, through the editor's writer "
                 "and held to its rules; nothing is written when a rule refuses.");
    command->footer(
        zk4cli_exitStatus("the file is written", "a rule refuses, the file cannot be read or is not written"));
    // CLI11 fills these fields while parsing, after this function has returned, so the callback
    // shares their ownership. The context is held by reference and must outlive the parse.
    auto options = std::make_shared<BuildOptions>();
    command->add_option("FILE", options->input, "the JSON form to build (a menu file is read as well)")
        ->required()
        ->type_name("");
    command->add_option("-o,--output", options->output, "the menu file to write")->required()->type_name("FILE");
    command
        ->add_option("--base", options->base,
                     "the menu file the JSON was made from: every name that differs from it is held to the "
                     "name boxes' rules (without, names are only reported)")
        ->type_name("FILE");
    command->add_flag("--no-rules", options->noRules,
                      "refuse only what cannot be laid out, not what the editor's rules refuse (for repairs)");
    command->callback([&context, options] { build(context, *options); });
}
