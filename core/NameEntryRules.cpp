#include "NameEntryRules.h"

#include "CharSet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int katakana = 9;
constexpr int wideLineLimit = 9;
constexpr int narrowLineLimit = 6;

constexpr char16_t backspace = u'\b';
constexpr char16_t carriageReturn = u'\r';
constexpr char16_t lineFeed = u'\n';

bool isLineBreak(char16_t c)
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
        if (c == carriageReturn && i + 1 < text.size() && text.at(i + 1) == QChar(lineFeed))
            ++i;
        lengths.push_back(length);
        length = 0;
    }
    lengths.push_back(length);
    return lengths;
}

bool isMapped(char16_t c, int language)
{
    return ZK4CharSet_isCharMapped(c, std::uint8_t(language));
}

} // namespace

int ZK4Names_lineLimit(int language)
{
    return language >= 0 && language < katakana ? wideLineLimit : narrowLineLimit;
}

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
    const bool allMapped = std::all_of(text.cbegin(), text.cend(), [language](QChar c) {
        return isLineBreak(c.unicode()) || isMapped(c.unicode(), language);
    });
    return allMapped ? NameTextRule::None : NameTextRule::UnmappedCharacter;
}

bool ZK4Names_caretToEndOnUndo(NameTextRule rule, const QString& nameOldValue)
{
    return rule == NameTextRule::TooManyLines || (rule != NameTextRule::None && lineLengths(nameOldValue).size() > 2);
}

bool ZK4Names_isPasteAllowed(const QString& text, int language, bool allowLineBreaks)
{
    return std::all_of(text.cbegin(), text.cend(), [language, allowLineBreaks](QChar c) {
        const char16_t unit = c.unicode();
        if (allowLineBreaks && (unit == backspace || isLineBreak(unit)))
            return true;
        return isMapped(unit, language);
    });
}
