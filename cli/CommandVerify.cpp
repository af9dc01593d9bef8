// verify FILE...: each file read as the editor reads it, one line per file, printed as soon as it is known.

#include "Commands.h"

#include "Library.h"
#include "MenuFile.h"

#include <CLI/CLI.hpp>

#include <QTextStream>

#include <memory>

namespace {

// What the line says after the file name; sound tells whether the file is.
QString verdict(const QString& fileName, bool& sound)
{
    QList<QImage> images;
    const MenuReadResult result = ZK4MenuFile_readFile(fileName, images);
    sound = result.ok;
    if (!result.ok)
        return ZK4MenuFile_readFailureCause(result);
    const int groupCount = ZK4Menus_getProductGroups()->groupCount;
    return QStringLiteral("ok (%1 %2, %3 %4)")
        .arg(images.size())
        .arg(images.size() == 1 ? QStringLiteral("picture") : QStringLiteral("pictures"))
        .arg(groupCount)
        .arg(groupCount == 1 ? QStringLiteral("group") : QStringLiteral("groups"));
}

} // namespace

void zk4cli_addVerifyCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "verify", "Check each menu file as the editor reads it; one line per file, ok or what is wrong.");
    auto files = std::make_shared<std::vector<std::string>>();
    command->add_option("FILE", *files, "the menu files to check")->required()->type_name("");
    command->callback([&context, files] {
        for (const std::string& file : *files) {
            const QString fileName = zk4cli_fileName(file);
            bool sound = false;
            const QString line = verdict(fileName, sound);
            if (!sound)
                context.status = ZK4CLI_FAILED;
            // Each line leaves at once: a slow file further on must not hold back the verdicts before it.
            context.out << zk4cli_printedName(fileName) << ": " << line << '\n';
            context.out.flush();
        }
    });
}
