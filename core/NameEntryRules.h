#pragma once

// The rules the product name entry box holds its text to, and the test of a text about to be pasted into either
// name box. They work on the box's own text, where a line break is CR LF; a lone CR or a lone LF also breaks a
// line, so text that arrives by other ways is judged the same. A text ending in a break has an empty last line,
// and the empty text has no line at all.

#include <QString>

// The most characters that typing or pasting can put into the product name entry box, counted in the box's own
// text, so a line break counts two; the line limits below leave room for a break.
inline constexpr int ZK4_NAME_INPUT_LIMIT = 19;

// The most characters one line of a product name may hold in a language: fewer for Katakana, whose characters
// are wider on the controller's display, and for any index the table does not know.
int ZK4Names_lineLimit(int language);

enum class NameTextRule
{
    None,
    FirstLineTooLong,
    SecondLineTooLong,
    TooManyLines,
    UnmappedCharacter
};

// The first rule, in the order the box tests them, that a changed text breaks; None when the text stands. The
// box then puts back its last accepted text.
NameTextRule ZK4Names_checkText(const QString& text, int language);

// After a change that broke rule has been undone by putting back nameOldValue: whether the caret goes after the
// last character. It does for a change that made more than two lines, and also whenever the text put back has
// more than two lines itself (a stored name opened as it was), since the box then judges that text in turn.
bool ZK4Names_caretToEndOnUndo(NameTextRule rule, const QString& nameOldValue);

// Whether a text may be pasted as a whole: every character must be one the controller shows. The product box
// (allowLineBreaks) also lets backspace, CR and LF through; the group box holds one line and lets none of them.
bool ZK4Names_isPasteAllowed(const QString& text, int language, bool allowLineBreaks);

// Whether what one key types, or what an input method commits, may go into a name box: every character must be
// one the controller shows, except a backspace, and in the product box (allowEnter) the CR of the Enter key.
//
// Both tests, and the character test of ZK4Names_checkText, take characters as whole code points: a character
// outside the Basic Multilingual Plane (an emoji) is one character, and one the controller does not show.
bool ZK4Names_isTypedTextAllowed(const QString& typed, int language, bool allowEnter);
