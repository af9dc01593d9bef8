#pragma once

// The editor's command line: "zk4tabulo [FILE]", --help and --version. A file manager starts the editor
// with the menu file the user double-clicked.

#include <QString>
#include <QStringList>

class UserDialogs;
class frmMain;

struct EditorCommandLine
{
    // Set when the program ends at once: with this status, after printing `output`.
    bool exits = false;
    int exitCode = 0;
    QString output;   // to standard output when exitCode is 0, to standard error otherwise
    QString fileName; // the menu file to open; empty for none
};

// True when the arguments ask only for the help or the version, which need no window and so no display. Qt's
// own options (-platform, -style …) are still among them here, and may only come with a window.
bool ZK4Editor_answersWithoutWindow(const QStringList& arguments);

// `arguments` as QCoreApplication::arguments() gives them, Qt's own options already taken out.
EditorCommandLine ZK4Editor_parseCommandLine(const QStringList& arguments);

// Opens the file named on the command line as Open would. A name that leads nowhere gets the system's
// message and leaves the editor as it started.
void ZK4Editor_openCommandLineFile(frmMain& window, UserDialogs& dialogs, const QString& fileName);
