// verify [--strict] [--json] [-j N] FILE...: each file read as the editor reads it and, with --strict, held to
// the editor's rules; one line per file or finding, in the order of the arguments. A name the built-in library has
// at the same place is a note, not a failure: `new` writes that library, and a first check of it must pass.

#include "CliPictures.h"
#include "Commands.h"
#include "InOrder.h"
#include "MenuFileFormat.h"
#include "MenuRules.h"
#include "MenuSource.h"
#include "TerminalText.h"

#include <CLI/CLI.hpp>
#include <QTextStream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int maxJobs = 1024;

struct VerifyOptions
{
    std::vector<std::string> files;
    bool strict = false;
    bool json = false;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
};

struct Verdict
{
    bool read = false;
    QString failure; // why the file could not be read
    int pictures = 0;
    int groups = 0;
    std::vector<MenuFinding> findings; // what fails the file
    std::vector<MenuFinding> notes;    // the built-in library's own names that break a rule
};

Verdict verdictOf(const QString& fileName, bool strict, const PictureCodec& codec, MenuRecords& records)
{
    Verdict verdict;
    const MenuSourceResult result = ZK4MenuSource_read(fileName, codec, records);
    verdict.read = result.ok;
    if (!result.ok) {
        verdict.failure = result.cause;
        return verdict;
    }
    verdict.pictures = records.library.config.imageCount;
    verdict.groups = ZK4MenuRules_userGroupCount(records);
    if (strict) {
        for (MenuFinding& finding : ZK4MenuRules_check(records))
            (finding.builtIn ? verdict.notes : verdict.findings).push_back(std::move(finding));
    }
    return verdict;
}

QString plural(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

void printLines(QTextStream& out, const QString& fileName, const Verdict& verdict)
{
    const QString name = zk4cli_printedName(fileName);
    if (!verdict.read) {
        out << name << ": " << verdict.failure << '\n';
        return;
    }
    for (const MenuFinding& finding : verdict.notes)
        out << name << ": " << zk4cli_builtInNote(finding.where + QStringLiteral(": ") + finding.message) << '\n';
    for (const MenuFinding& finding : verdict.findings)
        out << name << ": " << finding.where << ": " << finding.message << '\n';
    if (verdict.findings.empty())
        out << name << ": ok (" << plural(verdict.pictures, "picture", "pictures") << ", "
            << plural(verdict.groups, "group", "groups") << ")\n";
}

void printJson(QTextStream& out, const QString& fileName, const Verdict& verdict, bool strict)
{
    nlohmann::ordered_json line = {{"file", fileName.toStdString()}, {"ok", verdict.read && verdict.findings.empty()}};
    if (!verdict.read) {
        line["error"] = verdict.failure.toStdString();
    } else {
        line["pictures"] = verdict.pictures;
        line["groups"] = verdict.groups;
    }
    if (strict && verdict.read) {
        const auto list = [](const std::vector<MenuFinding>& found) {
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            for (const MenuFinding& finding : found)
                items.push_back({{"where", finding.where.toStdString()}, {"message", finding.message.toStdString()}});
            return items;
        };
        line["findings"] = list(verdict.findings);
        line["notes"] = list(verdict.notes);
    }
    // A file name need not be UTF-8; the replacement character stands in for what is not.
    out << ZK4Text_terminalSafeJson(
               QString::fromStdString(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)))
        << '\n';
}

} // namespace

void zk4cli_addVerifyCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "verify", "Check each menu file as the editor reads it; one line per file, ok or what is wrong.");
    command->footer(zk4cli_exitStatus("every file is sound", "one is not"));
    auto options = std::make_shared<VerifyOptions>();
    command->add_flag("--strict", options->strict,
                      "also hold each file to the editor's rules: one line per finding, and a failure on any but the "
                      "built-in library's own names, which are notes");
    command->add_flag("--json", options->json, "one JSON object per file, on a line of its own");
    command->add_option("-j,--jobs", options->jobs, "how many files to read at once (default: the number of cores)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::size_t end = 0;
                int jobs = 0;
                try {
                    jobs = std::stoi(text, &end);
                } catch (const std::logic_error&) {
                    end = 0;
                }
                return end == text.size() && jobs >= 1 && jobs <= maxJobs
                           ? std::string()
                           : text + " is not a whole number from 1 to " + std::to_string(maxJobs);
            },
            "1 to 1024"));
    command->add_option("FILE", options->files, "the menu files to check")->required()->type_name("");
    command->callback([&context, options] {
        const int count = int(options->files.size());
        zk4cli_inOrder<Verdict, MenuRecords>(
            count, options->jobs,
            [&](int i, MenuRecords& records) {
                return verdictOf(zk4cli_fileName(options->files[std::size_t(i)]), options->strict, context.pictures,
                                 records);
            },
            [&](int i, const Verdict& verdict) {
                const QString fileName = zk4cli_fileName(options->files[std::size_t(i)]);
                if (!verdict.read || !verdict.findings.empty())
                    context.status = ZK4CLI_FAILED;
                if (options->json)
                    printJson(context.out, fileName, verdict, options->strict);
                else
                    printLines(context.out, fileName, verdict);
                // Each file's lines leave at once: a slow file further on must not hold back the verdicts before it.
                context.out.flush();
            });
    });
}
