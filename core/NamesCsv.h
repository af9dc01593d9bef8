#pragma once

// The product and group names as a table for translators: one row per product slot and per user group, one
// column per language, in the comma-separated form spreadsheets open and save. Bringing a table back holds
// every changed name to the rules of the box it would have been typed into.

#include "Records.h"
#include "Result.h"
#include "SafeFileWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The header row: kind, number, then the languages under their names in index order.
QStringList ZK4NamesCsv_columns();

// Products 1 to 40, then the user groups, each name as the editor shows it, a line break kept inside its cell.
QByteArray ZK4NamesCsv_export(const ProductLibrary& library, const ProductGroups_Tag& groups);

// Saves the table to fileName as a menu file is saved (SafeFileWriter): a failed save never leaves less than the
// old file, and what is there but is not a regular file is refused.
FileSaveResult ZK4NamesCsv_exportFile(const QString& fileName, const ProductLibrary& library,
                                      const ProductGroups_Tag& groups);

struct NamesImportOptions
{
    bool skipRefused = false; // import what passes and report the rest, instead of importing nothing
    bool clearEmpty = false;  // an empty cell empties the name instead of leaving it as it is
};

enum class NamesImportFailure
{
    None,
    Unreadable, // the file could not be read: the message is the cause
    NotText,    // not CSV in UTF-8: the message names the line
    Header,     // the first row does not name the columns
    Refused,    // cells or rows were refused, and so nothing was imported
};

// A refused cell, or a whole row when language is -1.
struct NamesRefusal
{
    int row = 0; // the row of the table, the header row being row 1
    int language = -1;
    QString reason;
};

// "row 7, German: " or "row 7: ", then the reason.
QString ZK4NamesCsv_refusalText(const NamesRefusal& refusal);

// ok: the names were imported (all but the refused ones, with skipRefused). The message and cause say why for
// Unreadable, NotText and Header; the refusals themselves are listed in refused.
struct NamesImportResult : Result<NamesImportFailure>
{
    int line = 0;                // the line of the file for NotText
    QList<NamesRefusal> refused; // in row order, then language order
    int changed = 0;             // names now different from before
};

// Reads csv and puts the names it changes into the records, only when none is refused or with skipRefused. A
// cell equal to the stored name is not a change and is not checked, as the editor leaves a name it reopens and
// closes untouched; nor is an empty cell, unless clearEmpty. Changed names are judged against the names every
// other product or group will hold afterwards, so two rows may swap their names. Everything the table does not
// change is left byte for byte as it was.
NamesImportResult ZK4NamesCsv_import(const QByteArray& csv, ProductLibrary& library, ProductGroups_Tag& groups,
                                     const NamesImportOptions& options = {});

// An exported table takes about 30 KB at most (47 rows of ten names of up to 57 bytes); a larger file is no
// names table and is refused before it is read.
inline constexpr qint64 ZK4_NAMES_CSV_MAX_BYTES = 256 * 1024;

// The same from a file, which must be a regular file: a FIFO or a device is refused before it is opened, and a
// file larger than ZK4_NAMES_CSV_MAX_BYTES before it is read.
NamesImportResult ZK4NamesCsv_importFile(const QString& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const NamesImportOptions& options = {});
