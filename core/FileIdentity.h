#pragma once

// Which file a name stood for, and in what state, when the editor last read or wrote it: its device, inode, size
// and modification time. Another program that saves the file changes at least one of them, so a save can ask
// before it overwrites that program's work.

#include <QString>
#include <QtGlobal>

class FileIdentity
{
public:
    // Nothing known: no file is remembered.
    FileIdentity() = default;
    // The file fileName names now, after symlinks; nothing known when there is none.
    static FileIdentity of(const QString& fileName);

    bool isKnown() const { return known; }
    bool operator==(const FileIdentity&) const = default;

private:
    bool known = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
};
