#pragma once

// zk4tabulo-cli: the editor's own reader and writer for scripts, without a window.

#include "MenuFile.h"

#include <QStringList>

class QTextStream;

// Runs one command line (arguments[0] is the program). Returns the exit status:
// 0 all files sound, 1 a file is not, 2 a usage error.
int zk4cli_run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The reader's verdict on one file in a line's worth of words; failures the editor shows without a
// message get a sentence of their own.
QString zk4cli_describeReadFailure(const MenuReadResult& result);
