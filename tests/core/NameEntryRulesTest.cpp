/*
 * Checks the rules a name must meet while it is being entered. One set of functions judges a
 * complete text by line length, line count and characters, and reports the first rule broken;
 * another judges a paste or typed text before it goes in, by its characters alone in these cases.
 * The last argument of those two tells the product box, true, from the group box, false. Tables of
 * cases drive most tests, with a language index where it matters, since the line limit depends on
 * it.
 */
#include "NameEntryRules.h"

#include "NameField.h"

#include <QString>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NameEntryRulesTest, LineLimitIsNineExceptForKatakanaAndUnknownLanguages)
{
    const struct
    {
        int language;
        // An index outside the known languages, whether 10, 200 or -1, gets the tighter limit of
        // six and not the usual nine.
        int limit;
    } cases[] = {{0, 9}, {6, 9}, {8, 9}, {9, 6}, {10, 6}, {200, 6}, {-1, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(ZK4Names_lineLimit(c.language), c.limit) << "language " << c.language;
}

struct TextCase
{
    const char* what;
    int language;
    QString text;
    NameTextRule rule;
};

TEST(NameEntryRulesTest, ReportsTheFirstRuleAChangedTextBreaks)
{
    using enum NameTextRule;
    const QString nine = u"ABCDEFGHI"_s;
    const QString ten = u"ABCDEFGHIJ"_s;
    // The cases with two faults fix the order of the rules: first line, second line, number of
    // lines, characters. So ten characters before two more lines give FirstLineTooLong, but a long
    // third line gives TooManyLines, and so does é in a text of three lines. CR LF is one break
    // while LF CR is two, and a break at the end opens another line: A, B and a final break make
    // three.
    const TextCase cases[] = {
        {"empty", 0, u""_s, None},
        {"nine on one line", 0, nine, None},
        {"a tenth character", 0, ten, FirstLineTooLong},
        {"six in Katakana", 9, u"アイウエオカ"_s, None},
        {"a seventh in Katakana", 9, u"アイウエオカキ"_s, FirstLineTooLong},
        {"seven with an unknown language", 42, u"ABCDEFG"_s, FirstLineTooLong},
        {"nine, a break and eight", 0, nine + u"\r\nABCDEFGH"_s, None},
        {"eight, a break and nine", 0, u"ABCDEFGH\r\n"_s + nine, None},
        {"a second line of ten", 0, u"AB\r\n"_s + ten, SecondLineTooLong},
        {"a break at the end", 0, nine + u"\r\n"_s, None},
        {"only a break", 0, u"\r\n"_s, None},
        {"three short lines", 0, u"A\r\nB\r\nC"_s, TooManyLines},
        {"two breaks at the end", 0, u"A\r\nB\r\n"_s, TooManyLines},
        {"lone CR and lone LF break lines", 0, u"A\rB\nC"_s, TooManyLines},
        {"LF CR is two breaks", 0, u"A\n\rB"_s, TooManyLines},
        {"a lone LF", 0, u"AB\nCD"_s, None},
        {"two lines joined into eleven", 0, u"ABCDEFGHIJK"_s, FirstLineTooLong},
        {"long first line before three lines", 0, ten + u"\r\nB\r\nC"_s, FirstLineTooLong},
        {"long second line before three lines", 0, u"A\r\n"_s + ten + u"\r\nC"_s, SecondLineTooLong},
        {"a long third line is still three lines", 0, u"A\r\nB\r\n"_s + ten, TooManyLines},
        {"three lines before an unmapped character", 0, u"é\r\nB\r\nC"_s, TooManyLines},
        {"an accented letter", 1, u"CAFé"_s, UnmappedCharacter},
        {"a tab", 0, u"A\tB"_s, UnmappedCharacter},
        {"escape", 0, u"A\x1b"_s, UnmappedCharacter},
        {"an unmapped character on the second line", 0, u"AB\r\nß"_s, UnmappedCharacter},
        {"Hangul, Cyrillic and kana", 6, u"한글\r\nЖアア"_s, None},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ZK4Names_checkText(c.text, c.language), c.rule) << c.what;
}

TEST(NameEntryRulesTest, TheLongestAcceptedNameFitsItsField)
{
    // Nine Hangul syllables are the costliest line here at three bytes each. Two such lines and
    // one line feed take 27 + 1 + 27 = 55 bytes, so a NUL still fits in the field of 58. The rule
    // is checked with CR LF and the length with LF.
    const QString line = u"가나다라마바사아자"_s;
    ASSERT_EQ(ZK4Names_checkText(line + u"\r\n"_s + line, 6), NameTextRule::None);

    EXPECT_LT(std::strlen(Utility_convertUnicodeToUtf8(line + u"\n"_s + line)), std::size_t(58));
}

TEST(NameEntryRulesTest, CaretGoesToTheEndWhenTheUndoneOrRestoredTextHasMoreThanTwoLines)
{
    using enum NameTextRule;
    // The caret goes to the end if the broken rule is TooManyLines or if the restored text itself
    // has more than two lines, with CR LF or lone LF alike. With None it stays, even for a text of
    // three lines.
    const struct
    {
        NameTextRule rule;
        QString nameOldValue;
        bool caretToEnd;
    } cases[] = {
        {TooManyLines, u"AB"_s, true},
        {FirstLineTooLong, u"AB\r\nCD"_s, false},
        {SecondLineTooLong, u"AB"_s, false},
        {UnmappedCharacter, u""_s, false},
        {FirstLineTooLong, u"ABCDEFGHIJ\r\nB\r\nC"_s, true},
        {UnmappedCharacter, u"A\nB\nC"_s, true},
        {None, u"A\r\nB\r\nC"_s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZK4Names_caretToEndOnUndo(c.rule, c.nameOldValue), c.caretToEnd)
            << int(c.rule) << " " << c.nameOldValue.toStdString();
    }
}

TEST(NameEntryRulesTest, PasteTakesLineBreaksAndBackspaceOnlyInTheProductBox)
{
    // A character that is not mapped stops a paste in both boxes. Line breaks and a backspace stop
    // it only in the group box.
    const struct
    {
        const char* what;
        QString text;
        bool product;
        bool group;
    } cases[] = {
        {"empty", u""_s, true, true},
        {"mapped characters", u"Fish 2 Жア한"_s, true, true},
        {"two lines", u"AB\nCD"_s, true, false},
        {"CR LF", u"AB\r\nCD"_s, true, false},
        {"backspace", u"A\bB"_s, true, false},
        {"a tab", u"A\tB"_s, false, false},
        {"an accented letter", u"é"_s, false, false},
        {"ideographic space", u"\u3000"_s, false, false},
        {"an emoji between letters", u"A\U0001F600B"_s, false, false},
        {"a surrogate without its partner", u"A"_s + QChar(0xD83D) + u"B"_s, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZK4Names_isPasteAllowed(c.text, 0, true), c.product) << c.what;
        EXPECT_EQ(ZK4Names_isPasteAllowed(c.text, 0, false), c.group) << c.what;
    }
}

TEST(NameEntryRulesTest, TypedTextIsTestedAsWholeCodePointsInBothBoxes)
{
    // Backspace arrives here as a key and passes in both boxes, unlike a pasted one, and Enter
    // passes only where a second line is possible. A whole commit fails for a single unmapped
    // letter, as with Café. The lone surrogates are built from QChar because a string literal
    // cannot name them.
    const struct
    {
        const char* what;
        QString typed;
        bool product;
        bool group;
    } cases[] = {
        {"a letter", u"A"_s, true, true},
        {"a Hangul syllable", u"\uD55C"_s, true, true},
        {"an input method's commit", u"\uD55C\uAE00"_s, true, true},
        {"backspace", u"\b"_s, true, true},
        {"the Enter key", u"\r"_s, true, false},
        {"escape", u"\x1b"_s, false, false},
        {"an accented letter", u"é"_s, false, false},
        {"a commit with an accented letter", u"Café"_s, false, false},
        {"an emoji", u"\U0001F600"_s, false, false},
        {"a high surrogate alone", QString(QChar(0xD83D)), false, false},
        {"a low surrogate alone", QString(QChar(0xDE00)), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZK4Names_isTypedTextAllowed(c.typed, 0, true), c.product) << c.what;
        EXPECT_EQ(ZK4Names_isTypedTextAllowed(c.typed, 0, false), c.group) << c.what;
    }
    // The check of the complete text refuses the same emoji, so it would be caught even if it got
    // past the typing test.
    EXPECT_EQ(ZK4Names_checkText(u"A\U0001F600B"_s, 0), NameTextRule::UnmappedCharacter);
}

} // namespace
