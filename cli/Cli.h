#pragma once

// zk4tabulo-cli: the editor's own reader and writer for scripts, without a window.

#include <QStringList>

class QTextStream;

// Runs one command line (arguments[0] is the program). Returns the exit status (CliSupport.h).
int zk4cli_run(const QStringList& arguments, QTextStream& out, QTextStream& err);
// Whether the command the arguments name draws text (the chart): the others run without the GUI application.
bool zk4cli_drawsText(int argc, const char* const argv[]);
