// chart FILE -o OUT: the library held in a menu file as a one-page chart, a PDF or a PNG.

#include "CliPictures.h"
#include "Commands.h"
#include "Library.h"

#include <CLI/CLI.hpp>
#include <QFileInfo>
#include <memory>

namespace {

struct ChartArguments
{
    std::string file;
    std::string output;
    // The option's transform sees only words given on the command line, so this default must match
    // an entry of languageNames exactly.
    std::string language = "English";
    std::string paper = "A4";
    // Stays 0 when --group is not given; the option's range starts at 1, so the two cases cannot
    // be confused.
    int group = 0;
    bool all = false;
    bool png = false;
};

std::vector<std::string> languageNames()
{
    std::vector<std::string> names;
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        names.push_back(ZK4Menus_languageName(language).toStdString());
    return names;
}

// The position in the list is the language number, as languageNames adds them from 0 up. The
// compare is exact: "english" is found only because the option's transform has already replaced it
// with the list's spelling. A name not in the list would give ZK4_LANGUAGE_COUNT, one past the
// last language.
int languageIndex(const std::string& name)
{
    const std::vector<std::string> names = languageNames();
    return int(std::find(names.begin(), names.end(), name) - names.begin());
}

QString outputSuffix(const ChartArguments& arguments)
{
    // Takes what follows the last dot, in lower case: "Menu.PNG" gives "png", and a name without a
    // dot gives an empty text.
    return QFileInfo(zk4cli_fileName(arguments.output)).suffix().toLower();
}

// Runs as the parse callback, so the ValidationError thrown here leaves through the parse and ends
// as a usage error, before the picture part is loaded.
void writeChart(CliContext& context, const ChartArguments& arguments)
{
    // A PNG named .pdf, or the other way round, would be opened by the wrong program.
    if (arguments.png && outputSuffix(arguments) == u"pdf")
        throw CLI::ValidationError("--png", "the output's name ends in .pdf; a PNG is written only to a .png or "
                                            "another name");
    CliChartRequest request;
    request.file = zk4cli_fileName(arguments.file);
    request.output = zk4cli_fileName(arguments.output);
    request.language = languageIndex(arguments.language);
    request.group = arguments.group;
    request.all = arguments.all;
    request.letter = arguments.paper == "Letter";
    // "menu.png" becomes a PNG without the flag; "menu" becomes one only with it and is a PDF
    // otherwise.
    request.png = arguments.png || outputSuffix(arguments) == u"png";
    QString why;
    // A failed load is told under the menu file's name, although that file has not been opened
    // yet.
    if (const CliPictures* pictures = context.pictures.pictures(why))
        pictures->writeChart(context, request);
    else
        zk4cli_fileFailed(context, request.file, why);
}

} // namespace

void zk4cli_addChartCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command =
        app.add_subcommand("chart", "Write the library held in FILE as a one-page menu chart with pictures.");
    command->footer(zk4cli_exitStatus("the chart is written", "FILE cannot be read or the chart is not written"));
    auto arguments = std::make_shared<ChartArguments>();
    command->add_option("FILE", arguments->file, "the menu file to show")->required()->type_name("");
    command
        ->add_option("-o,--output", arguments->output,
                     "the PDF file to write, or a PNG when its name ends in .png; an existing file is replaced")
        ->required()
        ->type_name("OUT");
    command->add_option("--language", arguments->language, "the language of the names (default English)")
        ->transform(CLI::IsMember(languageNames(), CLI::ignore_case))
        ->type_name("NAME");
    command->add_option("--paper", arguments->paper, "the paper size (default A4)")
        ->transform(CLI::IsMember({"A4", "Letter"}, CLI::ignore_case))
        ->type_name("A4|Letter");
    command->add_option("--group", arguments->group, "only the products of user group N, titled with its name")
        ->check(CLI::Range(1, ZK4_MAX_USER_GROUPS))
        ->type_name("N");
    command->add_flag("--all", arguments->all, "also the disabled and unnamed slots, marked as such");
    command->add_flag("--png", arguments->png,
                      "write the page as a PNG image at 150 dpi instead of a PDF, whatever the name (but .pdf)");
    command->callback([&context, arguments] { writeChart(context, *arguments); });
}
