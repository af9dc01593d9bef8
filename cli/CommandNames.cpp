// names export MENU -o CSV, names import CSV MENU -o OUT: the product and group names as a table for
// translators, and back through the rules of the editor's name boxes.

#include "Commands.h"
#include "MenuFileFormat.h"
#include "NamesCsv.h"

#include <CLI/CLI.hpp>
#include <QTextStream>
#include <memory>

namespace {

struct ExportArguments
{
    std::string menu;
    std::string output;
};

struct ImportArguments
{
    std::string table;
    std::string menu;
    std::string output;
    NamesImportOptions options;
};

// Reads the whole menu before the table is opened for writing, so a menu that cannot be read ends
// the command with the output path untouched.
void exportNames(CliContext& context, const ExportArguments& arguments)
{
    const QString menu = zk4cli_fileName(arguments.menu);
    const QString output = zk4cli_fileName(arguments.output);
    const std::unique_ptr<CliEditorMenu> read = zk4cli_readEditorMenu(context, menu);
    if (!read)
        return;
    // From here on a failure concerns the table, so it is reported under the output's name and not
    // the menu's.
    const FileSaveResult saved = ZK4NamesCsv_exportFile(output, read->library, read->groups);
    if (!saved.ok)
        zk4cli_fileFailed(context, output, saved.cause);
}

// Reads the menu, applies the table to that copy in memory and then writes the copy to the output.
// The steps must keep this order: each early return comes before the write, so a failed read or a
// refused import writes nothing, even where the output is MENU itself.
void importNames(CliContext& context, const ImportArguments& arguments)
{
    const QString table = zk4cli_fileName(arguments.table);
    const QString menu = zk4cli_fileName(arguments.menu);
    const QString output = zk4cli_fileName(arguments.output);
    const std::unique_ptr<CliEditorMenu> read = zk4cli_readEditorMenu(context, menu);
    if (!read)
        return;
    const NamesImportResult result = ZK4NamesCsv_importFile(table, read->library, read->groups, arguments.options);
    // A refusal is the one failure let past this check, because its list of refused names still
    // has to be printed. Other failures end here under the table's name with their cause.
    if (!result.ok && result.failure != NamesImportFailure::Refused) {
        zk4cli_fileFailed(context, table, result.cause);
        return;
    }
    // The list is printed both when the refusals stop the import and when --skip-refused lets it
    // go on.
    for (const NamesRefusal& refusal : result.refused)
        context.err << zk4cli_printedName(table) << ": " << ZK4NamesCsv_refusalText(refusal) << '\n';
    // Messages and summary go through two separately buffered streams; flushing here puts the
    // refusals out before the summary below is written.
    context.err.flush();
    // Only a refused import can still be not ok at this point. With three refused names the
    // message reads "not written: 3 refused (--skip-refused imports the rest)", and the return
    // keeps the write below from running.
    if (!result.ok) {
        zk4cli_fileFailed(
            context, output,
            QStringLiteral("not written: %1 refused (--skip-refused imports the rest)").arg(result.refused.size()));
        return;
    }
    // The table carries only names, so the pictures go from the menu that was read straight into
    // the one written.
    const MenuWriteResult written = ZK4MenuFile_writeLibraryFile(output, read->library, read->groups, read->pictures);
    if (!written.ok) {
        zk4cli_fileFailed(context, output, written.cause);
        return;
    }
    // One changed name and two refused ones give "1 name changed, 2 refused and skipped" after the
    // file name. An import that changes nothing still writes the output and says "0 names
    // changed".
    context.out << zk4cli_printedName(output) << ": " << result.changed << (result.changed == 1 ? " name" : " names")
                << " changed";
    if (!result.refused.isEmpty())
        context.out << ", " << result.refused.size() << " refused and skipped";
    context.out << '\n';
}

} // namespace

void zk4cli_addNamesCommand(CLI::App& app, CliContext& context)
{
    CLI::App* names = app.add_subcommand("names", "Export the product and group names as a CSV table for translators, "
                                                  "or import such a table into a menu file.");
    // Exactly one of export and import must follow, since names has no callback of its own and
    // would otherwise do nothing.
    names->require_subcommand(1);
    names->footer("Exit status: as the help of export and import says; 2 for a usage error.");

    CLI::App* exportCommand = names->add_subcommand("export", "Write the names of MENU to a CSV table.");
    exportCommand->footer("One row per product and per user group, one column per language; UTF-8 with a "
                          "byte-order mark, as spreadsheets open it.\n\n" +
                          zk4cli_exitStatus("the table is written", "MENU cannot be read or the table is not written"));
    // The parser fills these fields after this function has returned, so they live on the heap and
    // the callback's copy of the pointer keeps them alive. The context is captured by reference
    // and must outlive the parse.
    auto exportArguments = std::make_shared<ExportArguments>();
    exportCommand->add_option("MENU", exportArguments->menu, "the menu file to read")->required()->type_name("");
    exportCommand->add_option("-o,--output", exportArguments->output, "the CSV file to write")
        ->required()
        ->type_name("CSV");
    exportCommand->callback([&context, exportArguments] { exportNames(context, *exportArguments); });

    CLI::App* importCommand =
        names->add_subcommand("import", "Put the names of a CSV table into MENU, written to OUT.");
    importCommand->footer(
        "Every changed name is held to the rules of the editor's name boxes, and one refused name "
        "writes nothing unless --skip-refused. A cell equal to the stored name, and an empty cell, "
        "leave the name as it is; so does everything the table does not name.\n\n" +
        zk4cli_exitStatus("OUT is written", "a file cannot be read, a name is refused or OUT is not written"));
    auto importArguments = std::make_shared<ImportArguments>();
    // Positional arguments are filled in the order they are added, so the table has to be added
    // before the menu.
    importCommand->add_option("CSV", importArguments->table, "the table to read")->required()->type_name("");
    importCommand->add_option("MENU", importArguments->menu, "the menu file the names go into")
        ->required()
        ->type_name("");
    importCommand->add_option("-o,--output", importArguments->output, "the menu file to write; may be MENU itself")
        ->required()
        ->type_name("OUT");
    importCommand->add_flag("--skip-refused", importArguments->options.skipRefused,
                            "import the names that pass and list the ones refused");
    importCommand->add_flag("--clear-empty", importArguments->options.clearEmpty,
                            "an empty cell empties the name instead of leaving it");
    importCommand->callback([&context, importArguments] { importNames(context, *importArguments); });
    for (CLI::App* command : {exportCommand, importCommand})
        command->group("Commands");
}
