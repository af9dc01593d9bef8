#pragma once

// Building a menu file from records that did not come from the editor (the JSON form, MenuJson.h): the records
// are held to the editor's rules, then written by the editor's own writer, so that a file the editor wrote
// comes back byte for byte.

#include "MenuFileFormat.h"

#include <QString>
#include <QStringList>

class QIODevice;

struct MenuBuildOptions
{
    // With a base, every name that differs from the base's is held to the name boxes' rules and refused when it
    // breaks one; without, names are only reported, as warnings: the built-in library itself holds names no one
    // could type.
    const MenuRecords* base = nullptr;
    // Off, no value or name rule refuses anything: for repairing a file. What cannot be laid out is refused
    // before this, when the records are made, and what the record cannot hold (more than eight group slots)
    // always.
    bool rules = true;
};

// ok: the file was written. A refused build lists its refusals; a failed write says why in message and cause.
struct MenuBuildResult : Result<>
{
    QStringList refusals; // one line each: where, then the editor's own message
    QStringList warnings; // findings that do not stop the build, and what the writer stores otherwise
    QStringList notes;    // names that break a rule where the built-in library has the same name, as it ships
};

// Checks the records and, when nothing is refused, writes them to the device or the file. A refused build
// writes nothing. The records written are the build's own, never the working ones; a file is read back through
// the reader before it replaces the old one, and not written when the reader would refuse it.
MenuBuildResult ZK4MenuBuild_write(const MenuRecords& records, const MenuBuildOptions& options, QIODevice& device);
MenuBuildResult ZK4MenuBuild_writeFile(const MenuRecords& records, const MenuBuildOptions& options,
                                       const QString& fileName);
