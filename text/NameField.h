#pragma once

// Names are kept in fixed-width byte fields of the library records as UTF-8 ended by a NUL; the editor
// works on them as UTF-16. These are the conversions between the two forms and the two ways a name is
// copied into a field.

#include <QString>
#include <cstddef>

// Converts the whole text to UTF-8 (no byte-order mark added) into a 100-byte buffer of the calling thread and
// returns it NUL-terminated. A surrogate without its partner becomes U+FFFD. A result longer than 99 bytes is
// cut after the last whole character that fits. Every call overwrites the buffer, so copy the result before
// the next call.
const char* Utility_convertUnicodeToUtf8(const QString& text);

// Decodes the UTF-8 name at bytes: everything before the first NUL, and never more than fieldSize bytes, so a
// field without a NUL ends at its end. Each maximal subpart of an ill-formed sequence becomes one U+FFFD.
QString Utility_convertUtf8ToUnicode(const char* bytes, std::size_t fieldSize);

// Zeroes the whole field, then copies the name to its start. A name longer than width - 1 bytes is cut after
// the last whole character that fits, so the field always ends its name with a NUL.
void Utility_copyNameZeroFill(char* field, std::size_t width, const char* name);

// Copies the name and its NUL to the start of the field and leaves the bytes behind the NUL as they were.
// When name holds no NUL within width bytes, exactly width bytes are moved, which is how a whole field is
// moved to another slot; readers end such a name at the end of the field.
//
// Both copies read at most width bytes of name and write at most width bytes.
void Utility_copyName(char* field, std::size_t width, const char* name);

// True when bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool Utility_isWellFormedUtf8(const char* bytes, std::size_t length);

// True when the field holds exactly its text, so that the text alone gives back every byte: well-formed UTF-8
// up to a NUL inside the field, and zeros after it.
bool Utility_isPlainNameField(const char* field, std::size_t width);
