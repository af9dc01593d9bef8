#pragma once

// The menu file as text: a JSON form that holds every byte a menu file's records store, in the order a person
// reads them, so that two files that differ anywhere give different text and a change is a changed line. It
// is read back into the same records; building a menu file from them is MenuBuild.h's business.

#include "MenuFileFormat.h"

#include <QByteArray>
#include <QString>
#include <string>

class PictureCodec;

inline constexpr char ZK4_MENU_JSON_FORMAT[] = "zk4tabulo-menu";
inline constexpr int ZK4_MENU_JSON_VERSION = 1;

// The message says why it failed, starting with where: "product 5 cookTemp: ...".
using MenuTextResult = Result<>;

// The records as JSON text (UTF-8, indented, ending in a line feed). With pictureFolder empty each picture's
// stored pixel bytes are embedded; otherwise picture k is written to pictureFolder/kk.png and the JSON names
// the file, as the folder was given, and a SHA-256 of the stored pixel bytes; codec encodes the files.
MenuTextResult ZK4MenuJson_dump(const MenuRecords& records, const QString& pictureFolder, const PictureCodec& codec,
                                std::string& json);

// Reads the JSON form back into records. Picture files named by a relative path are looked for in folder and
// decoded by codec.
// Anything that could not be laid out in the records is refused with where it is: a value wider than its
// field, a name that does not fit its field with its NUL, more than 40 pictures, an unknown or missing key.
// The header's positions are kept as given and only describe the file the JSON came from; without them,
// they are the writer's.
MenuTextResult ZK4MenuJson_parse(const QByteArray& json, const QString& folder, const PictureCodec& codec,
                                 MenuRecords& records);
