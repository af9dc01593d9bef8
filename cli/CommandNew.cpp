// new FILE: the built-in library with its 13 pictures, written as the editor's Save writes it.

#include "CliPictures.h"
#include "Commands.h"
#include "Library.h"
#include "MenuFileFormat.h"

#include <CLI/CLI.hpp>
#include <memory>

void zk4cli_addNewCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand("new", "Write the built-in library with its 13 pictures to FILE.");
    command->footer(zk4cli_exitStatus("FILE is written", "it is not"));
    auto file = std::make_shared<std::string>();
    command->add_option("FILE", *file, "the menu file to write; an existing file is replaced")
        ->required()
        ->type_name("");
    // Runs after parsing, when the shared string holds FILE; the captured pointer keeps that
    // string alive until then.
    command->callback([&context, file] {
        const QString fileName = zk4cli_fileName(*file);
        QString why;
        // The pictures are asked for first because they may be unavailable. A null result leaves
        // the reason in why, and the command stops before it writes FILE.
        const CliPictures* pictures = context.pictures.pictures(why);
        if (!pictures) {
            zk4cli_fileFailed(context, fileName, why);
            return;
        }
        auto menu = std::make_unique<CliEditorMenu>();
        ZK4Menus_makeDefaultLibrary(menu->library, menu->groups);
        // The library and groups must be filled by the call above before they are written here,
        // together with the default pictures.
        const MenuWriteResult result =
            ZK4MenuFile_writeLibraryFile(fileName, menu->library, menu->groups, pictures->defaultPictures());
        if (!result.ok)
            zk4cli_fileFailed(context, fileName, result.cause);
    });
}
