#pragma once

// Replaces a file's contents so that a failed save never leaves less than the user had.
//
// Normally the new contents go to a temporary file beside the target, which is renamed over it only when
// every byte is on disk, with the old file's owner, group and mode. Where a rename is not safe, the file is
// written in place instead, as an editor with "backupcopy=auto" does: when the folder cannot take a temporary
// file (a file the user may write in a folder the user may not), when the file has more than one hard link
// (a rename would split them off), or when the old owner cannot be given to a new file. An in-place write
// keeps the old bytes and puts them back when the write fails.
//
// Every failure is told with the system's description of the first call that failed, taken from errno there.

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

// The message is the system's description of the failure and the path.
using FileSaveResult = Result<>;

class SafeFileWriter
{
public:
    explicit SafeFileWriter(QString fileName);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Gets ready to write: refuses a target that is there but not a regular file, and creates the temporary
    // file or opens the file in place. Nothing the user has changes yet.
    bool open();
    // Writes contents. In place, the first headerSize bytes are cleared first and written last, so a write
    // that a crash cuts short leaves a file whose reader refuses it.
    bool commit(const QByteArray& contents, qsizetype headerSize);

    const FileSaveResult& result() const { return outcome; }

private:
    bool inPlace() const { return inPlaceFd >= 0; }
    bool openInPlace(int firstError);
    bool replaceByRename(const QByteArray& contents);
    bool writeInPlace(const QByteArray& contents, qsizetype headerSize);
    bool fail(int error);
    void removeTemporaryFile();

    QString fileName;  // as the user named it: what the messages show
    QByteArray target; // the file a chain of symlinks ends at: where the bytes go
    bool targetExists = false;
    struct stat old = {};
    QByteArray temporaryName;
    int temporaryFd = -1;
    int inPlaceFd = -1;
    QByteArray oldContents;
    FileSaveResult outcome;
};
