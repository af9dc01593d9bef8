#pragma once

// Text that came from a file or a command line, made safe to print on one terminal line. A name may hold
// anything its field can: an escape sequence that erases the line above or sets the window title, a carriage
// return that overprints, a bidirectional override that shows the line backwards. Printed raw, any of these
// lets a file lie about what it holds.
//
// One convention for every line the programs print: a character that could move the cursor, start a control
// sequence, reorder, hide or break the line is written as a C escape: "\n", "\r", "\t", "\xHH" for the other
// C0 controls and DEL, "\uHHHH" ("\UHHHHHHHH" above U+FFFF) for the C1 controls, the format characters (the
// bidirectional overrides and isolates, zero-width characters) and the line and paragraph separators; a backslash is
// doubled so that an escape is never ambiguous.

#include <QString>
#include <QStringView>

// Whether the code point is one the convention escapes.
bool ZK4Text_isUnsafeOnTerminal(char32_t c);

// The text with every unsafe character and every backslash escaped.
QString ZK4Text_terminalSafe(QStringView text);

// The text in double quotation marks, escaped as above and with a quotation mark escaped as \".
QString ZK4Text_quoted(QStringView text);

// A name that is mostly plain, a file's path: as it is, or quoted as above when it holds an unsafe character or
// begins with a quotation mark, so that one name is always one line and never looks like another.
QString ZK4Text_quotedWhereNeeded(QStringView text);

// Text that is already JSON (its strings escaped by the JSON writer, which leaves DEL, the C1 controls and the
// rest above U+007F as they are), with each unsafe character left written as a JSON \uHHHH escape. Only a
// string can hold such a character, so the text stays the same JSON; its own line ends stay as they are.
QString ZK4Text_terminalSafeJson(QStringView json);
