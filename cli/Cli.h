#pragma once

// zk4tabulo-cli: the editor's own reader and writer for scripts, without a window.

#include <QStringList>

class CliPictureSource;
class QTextStream;

// Runs one command line (argv[0] is the program), its arguments the bytes the system gave. A file name is kept
// as those bytes; one that the text Qt works with cannot hold unchanged (not UTF-8) is refused as a usage error
// rather than turned into another name. A command that needs pictures decoded, encoded or drawn takes them from
// pictures. Returns the exit status (CliSupport.h).
int zk4cli_run(int argc, const char* const argv[], const CliPictureSource& pictures, QTextStream& out,
               QTextStream& err);
// The same for arguments that are text already.
int zk4cli_run(const QStringList& arguments, const CliPictureSource& pictures, QTextStream& out, QTextStream& err);
// Whether the command the arguments name draws text (the chart): the others run without the GUI application.
bool zk4cli_drawsText(int argc, const char* const argv[]);
