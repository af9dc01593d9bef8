#pragma once

// Replaces a file's contents so that a failed or killed save never leaves less than the user had.
//
// Normally the new contents go to a temporary file beside the target (".menu.cbr.zk4-save-XXXXXX"), which is
// renamed over it only when every byte is on disk, with the old file's owner, group, mode, ACL and extended
// attributes. Only where a rename cannot be right is the file written in place: when the folder refuses a new
// file for want of permission, when the file has more than one hard link (a rename would split them off), or
// when the old owner or attributes cannot be given to a new file. An in-place write first puts the old contents
// in a backup file on disk (beside the target, or in the user's data folder when the folder takes no new file);
// a save killed part-way is undone from that backup by the next save of the file, or before the file is next read.
//
// The whole save holds an advisory lock on the target, so two saves of one file follow one another, and a
// reader that takes a shared lock (ZK4File_openRegularForReading) never sees a file half written in place.
//
// Every failure is told with the system's description of the first call that failed, taken from errno there.

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The message is the system's description of the failure and the path.
using FileSaveResult = Result<>;

// A write past the file size limit raises a signal whose default kills the process, edits and all; once this
// ran, such a write fails with "File too large" like any other. Both programs call it at start, and every save
// makes sure of it.
void ZK4File_keepRunningPastFileSizeLimit();

// A symlink at the name saved to: followed to the file it ends at, as for a file the user named (the link stays
// a link); or replaced by the new file, for a file the program names in a folder of its own (what was planted
// there is not written through).
enum class LinkAtTarget
{
    Follow,
    Replace
};

class SafeFileWriter
{
public:
    explicit SafeFileWriter(QString fileName, LinkAtTarget link = LinkAtTarget::Follow);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Gets ready to write: refuses a target that is there but not a regular file or not writable, takes the
    // lock, and creates the temporary file or opens the file in place. Nothing the user has changes yet, but
    // for putting back what an earlier, killed save left half written.
    bool open();
    // Writes contents. In place, the first headerSize bytes are cleared first and written last, so a write
    // that a crash cuts short leaves a file whose reader refuses it.
    bool commit(const QByteArray& contents, qsizetype headerSize);

    const FileSaveResult& result() const { return outcome; }

    // For a reader, before it opens fileName: puts back the old contents where a save was killed while writing the
    // file in place, as the next save would. Fails only when such a backup was found and could not be put back;
    // the message then says where it is kept.
    static FileSaveResult putBackAfterKilledSave(const QString& fileName);

private:
    class Save;       // the files and names of one save, as the platform has them
    QString fileName; // as the user named it: what the messages show
    LinkAtTarget link;
    FileSaveResult outcome;
    std::unique_ptr<Save> save;
};
