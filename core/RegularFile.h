#pragma once

// Menu files are only ever regular files. Opening a FIFO waits for a writer that may never come, reading a
// device gives bytes that were never a menu, and saving over either would replace it with a regular file.
// Everything a user names is checked here, after following symlinks, before it is opened.

#include "Result.h"

#include <QString>

class QFile;

// "<path>: not a regular file": the refusal the editor shows.
QString ZK4File_notRegularMessage(const QString& path);
// The same refusal without the path, for a caller that prints the path itself.
QString ZK4File_notRegularCause();

// "No such file or directory: <absolute path>", with the system's own words: what the editor says of a file that
// is gone.
QString ZK4File_missingMessage(const QString& path);

// True when path names something (after following symlinks) that is not a regular file. A path that names
// nothing, or cannot be looked at, is left to the open that follows to describe.
bool ZK4File_existsButNotRegular(const QString& path);

enum class RegularFileOpen
{
    Opened,
    NotRegular,
    Failed
};

// Opens file (its name set) for reading, never blocking on what it finds, and holds a shared lock on it while it
// is open, so a save writing it in place is not read half done. Unless it was opened, the result holds the
// refusal above or the system's description of the failure.
Result<RegularFileOpen> ZK4File_openRegularForReading(QFile& file);
