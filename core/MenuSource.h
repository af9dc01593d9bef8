#pragma once

// A menu named by a path, in either of its forms, told apart by what the file holds rather than by its name: a
// menu file by its header and the header's CRC, the JSON form (MenuJson.h) by parsing it, whatever comes before
// its first brace (a byte-order mark, any amount of white space). Each failure is told for the form the file is
// in: a damaged menu file by the reader's message, a damaged JSON by the place and the reason.

#include "MenuFileFormat.h"
#include "Result.h"

#include <QList>
#include <QString>

// The largest JSON form is about 1 MB (forty pictures embedded as hex); a larger file is not one and is refused
// before it is read, so that what a parse may take stays a fixed multiple of this.
inline constexpr qint64 ZK4_MENU_JSON_MAX_BYTES = 16 * 1024 * 1024;

using MenuSourceResult = Result<>;

class PictureCodec;

// Reads the records exactly as the file stores them (MenuRecords). Picture files a JSON names by a relative
// path are looked for beside it and decoded by codec. MenuRecords is large: keep it on the heap.
MenuSourceResult ZK4MenuSource_read(const QString& fileName, const PictureCodec& codec, MenuRecords& records);

// The records as an editor that has just started holds them once it has opened a file storing them: a record
// the file lacks is the built-in library's, the group count is the editor's. Into records of the caller's,
// never the working ones.
void ZK4MenuSource_editorRecords(const MenuRecords& records, ProductLibrary& library, ProductGroups_Tag& groups,
                                 QList<PicturePixels>& pictures);
