/*
 * Holds the text rules of the name boxes: how long lines may be, how many there are and which
 * characters pass. ZK4Names_checkText measures the lines and then tests the characters, while the
 * paste and typing checks test characters only and differ in the control characters they let
 * through. Line lengths count UTF-16 units, but characters are judged as whole code points.
 */
#include "NameEntryRules.h"

#include "CharSet.h"
#include "Languages.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int wideLineLimit = 9;
constexpr int narrowLineLimit = 6;

constexpr char16_t backspace = u'\b';
constexpr char16_t carriageReturn = u'\r';
constexpr char16_t lineFeed = u'\n';

bool isLineBreak(char32_t c)
{
    return c == carriageReturn || c == lineFeed;
}

// The length of each line; CR LF counts as one break.
std::vector<qsizetype> lineLengths(const QString& text)
{
    std::vector<qsizetype> lengths;
    if (text.isEmpty())
        return lengths;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isLineBreak(c)) {
            ++length;
            continue;
        }
        // Skipping the line feed keeps CR LF from adding an empty line: "AB", CR LF, "C" gives
        // lengths 2 and 1.
        if (c == carriageReturn && i + 1 < text.size() && text.at(i + 1) == QChar(lineFeed))
            ++i;
        lengths.push_back(length);
        length = 0;
    }
    // What follows the last break is a line even when empty, so "AB" and a line feed give 2 and 0.
    lengths.push_back(length);
    return lengths;
}

// The controller's characters all lie inside the Basic Multilingual Plane.
bool isMapped(char32_t c, int language)
{
    return c <= 0xFFFF && ZK4CharSet_isCharMapped(char16_t(c), std::uint8_t(language));
}

// Whether accept takes every character of text, each taken as a whole code point: a surrogate pair is one
// character, and a surrogate without its partner one of its own that nothing accepts.
template <typename Accept> bool allCodePoints(const QString& text, Accept accept)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!accept(c))
            return false;
    }
    return true;
}

} // namespace

int ZK4Names_lineLimit(int language)
{
    // Languages from ZK4_KATAKANA on get the narrow limit, and so does a negative one.
    return language >= 0 && language < ZK4_KATAKANA ? wideLineLimit : narrowLineLimit;
}

// Returns the first broken rule in a fixed order: first line, second line, number of lines,
// characters. A name that is both too long and holds an unmapped character is therefore reported
// as too long.
NameTextRule ZK4Names_checkText(const QString& text, int language)
{
    const qsizetype limit = ZK4Names_lineLimit(language);
    const std::vector<qsizetype> lines = lineLengths(text);
    if (!lines.empty() && lines[0] > limit)
        return NameTextRule::FirstLineTooLong;
    if (lines.size() >= 2 && lines[1] > limit)
        return NameTextRule::SecondLineTooLong;
    if (lines.size() > 2)
        return NameTextRule::TooManyLines;
    const bool allMapped =
        allCodePoints(text, [language](char32_t c) { return isLineBreak(c) || isMapped(c, language); });
    return allMapped ? NameTextRule::None : NameTextRule::UnmappedCharacter;
}

bool ZK4Names_caretToEndOnUndo(NameTextRule rule, const QString& nameOldValue)
{
    // True for too many lines, and for any other broken rule when the old value itself had more
    // than two lines.
    return rule == NameTextRule::TooManyLines || (rule != NameTextRule::None && lineLengths(nameOldValue).size() > 2);
}

bool ZK4Names_isPasteAllowed(const QString& text, int language, bool allowLineBreaks)
{
    return allCodePoints(text, [language, allowLineBreaks](char32_t c) {
        // Without allowLineBreaks only mapped characters pass, so a backspace or line break
        // refuses the whole paste.
        return (allowLineBreaks && (c == backspace || isLineBreak(c))) || isMapped(c, language);
    });
}

bool ZK4Names_isTypedTextAllowed(const QString& typed, int language, bool allowEnter)
{
    return allCodePoints(typed, [language, allowEnter](char32_t c) {
        // Backspace passes whatever the flag says; Enter is accepted as a carriage return, and a
        // line feed gets no exception.
        return c == backspace || (allowEnter && c == carriageReturn) || isMapped(c, language);
    });
}
