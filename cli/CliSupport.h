#pragma once

// What every command of zk4tabulo-cli shares: the streams, the exit status, and file names going in and out.

#include "MenuFileFormat.h"

#include <QList>
#include <QString>
#include <memory>
#include <string>

class CliPictureSource;
class QTextStream;

// Exit status of zk4tabulo-cli; each command's help says what its statuses mean.
inline constexpr int ZK4CLI_OK = 0;     // every file sound or written
inline constexpr int ZK4CLI_FAILED = 1; // a file is not sound or could not be written, or the output failed
inline constexpr int ZK4CLI_USAGE = 2;  // the command line is wrong

// What a command runs with. A command sets status to ZK4CLI_FAILED when it fails; one whose 1 means something
// else (diff: "they differ") sets outputFailed to the status a failed output gives.
struct CliContext
{
    QTextStream& out;
    QTextStream& err;
    const CliPictureSource& pictures;
    int status = ZK4CLI_OK;
    int outputFailed = ZK4CLI_FAILED;
};

// The help's last line for a command whose statuses are 0, 1 and 2 for a usage error: "Exit status: 0 when
// written, 1 when not or the output fails, 2 for a usage error."
std::string zk4cli_exitStatus(const char* success, const char* failure);

// A file name as the command line gave it.
QString zk4cli_fileName(const std::string& argument);

// A file name as the output prints it: unchanged, or in double quotes with C escapes when it holds a
// control character (or begins with a quote), so that one file is always one line.
QString zk4cli_printedName(const QString& fileName);

// A rule the built-in library itself breaks at the same place, told as a note rather than a finding: `new` writes
// that library, and a first check of it must not look broken. line is "where: message".
QString zk4cli_builtInNote(const QString& line);

// Tells on standard error what went wrong with one file, and marks the run as failed.
void zk4cli_fileFailed(CliContext& context, const QString& fileName, const QString& cause);

// Flushes standard output and returns the run's exit status: a failure when the output could not be
// written, with the reason on standard error.
int zk4cli_finish(CliContext& context);

// Reads a menu from a path, a menu file or its JSON form, whichever the file holds (MenuSource.h); a failure is
// told and marks the run as failed.
bool zk4cli_readMenu(CliContext& context, const QString& fileName, MenuRecords& records);

// A menu as the editor would hold it after opening it, for the commands that show or change it; the command's
// own, never the working records.
struct CliEditorMenu
{
    ProductLibrary library{};
    ProductGroups_Tag groups{};
    QList<PicturePixels> pictures;
};
std::unique_ptr<CliEditorMenu> zk4cli_readEditorMenu(CliContext& context, const QString& fileName);
