#pragma once

// The commands of zk4tabulo-cli. Each adds its subcommand, with its arguments and its own help, to the
// program's parser; the subcommand runs in context once the whole command line has been parsed.

#include "CliSupport.h"

namespace CLI {
class App;
}

void zk4cli_addNewCommand(CLI::App& app, CliContext& context);
void zk4cli_addVerifyCommand(CLI::App& app, CliContext& context);
void zk4cli_addDumpCommand(CLI::App& app, CliContext& context);
void zk4cli_addNamesCommand(CLI::App& app, CliContext& context);
void zk4cli_addBuildCommand(CLI::App& app, CliContext& context);
void zk4cli_addDiffCommand(CLI::App& app, CliContext& context);
void zk4cli_addChartCommand(CLI::App& app, CliContext& context);
