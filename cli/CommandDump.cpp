// dump FILE [--pictures DIR]: every byte of the library held in a menu file, as JSON made for diffs.

#include "CliPictures.h"
#include "Commands.h"
#include "MenuFileFormat.h"
#include "MenuJson.h"
#include "TerminalText.h"

#include <CLI/CLI.hpp>
#include <QTextStream>
#include <memory>

namespace {

struct DumpOptions
{
    std::string file;
    std::string pictures;
};

} // namespace

void zk4cli_addDumpCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "dump", "Print the library held in FILE as JSON: every stored byte, in the order the records are read.");
    command->footer(zk4cli_exitStatus("the JSON is printed", "FILE cannot be read"));
    auto options = std::make_shared<DumpOptions>();
    command->add_option("FILE", options->file, "the menu file to print")->required()->type_name("");
    command
        ->add_option("--pictures", options->pictures,
                     "write each picture to DIR/NN.png and name it in the JSON, instead of embedding its bytes")
        ->type_name("DIR");
    command->callback([&context, options] {
        const QString fileName = zk4cli_fileName(options->file);
        auto records = std::make_unique<MenuRecords>();
        if (!zk4cli_readMenu(context, fileName, *records))
            return;
        std::string json;
        const MenuTextResult dumped =
            ZK4MenuJson_dump(*records, zk4cli_fileName(options->pictures), context.pictures, json);
        if (!dumped.ok) {
            zk4cli_fileFailed(context, fileName, dumped.cause);
            return;
        }
        // The escapes are JSON's own, so what is saved from the terminal builds the same records.
        context.out << ZK4Text_terminalSafeJson(QString::fromStdString(json));
    });
}
