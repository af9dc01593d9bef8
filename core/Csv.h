#pragma once

// Comma-separated text as RFC 4180 describes it, in UTF-8: what translators' spreadsheets open and save.

#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CsvRecord
{
    int line = 0; // the line of the file the record starts on, from 1
    QStringList cells;
};

// The message says why reading stopped, in a sentence.
struct CsvReadResult : Result<>
{
    int line = 0; // where reading stopped, from 1; 0 when it did not
    QList<CsvRecord> records;
};

// Reads UTF-8 text with or without a byte-order mark. Records end at CR LF or LF, and the last one may end at
// the end of the file. A cell in quotation marks may hold commas, line breaks (kept as they are) and doubled
// quotation marks, which stand for one. Anything else is refused with its line: bytes that are not UTF-8, a
// quotation mark inside a cell that does not start with one, text after a cell's closing quotation mark, a
// carriage return on its own outside quotation marks, and a quoted cell still open at the end of the file.
// An empty line is a record of one empty cell.
CsvReadResult ZK4Csv_read(const QByteArray& bytes);

// UTF-8 with a byte-order mark, each record ended by CR LF. Cells holding a comma, a quotation mark or a line
// break are put in quotation marks; a line break inside a cell is written as it is.
QByteArray ZK4Csv_write(const QList<QStringList>& records);
