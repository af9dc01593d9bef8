// The words a name box's hint gives for a refusal, and the second try of a paste without accents.
#include "NameBoxRefusals.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Indexes of the languages in the name tables. The two differ in the characters allowed on a line,
// nine for English and six for Katakana.
constexpr int english = 0;
constexpr int katakana = 9;

TEST(NameBoxRefusals, NameTheFirstRefusedCharacterOrRule)
{
    struct Case
    {
        QString text;
        bool lineBreaks;
        QString refusal;
    };
    // Only the first refused character is named, so é hides the € after it. The emoji is two
    // UTF-16 units but is reported as one character, and a tab, having nothing to show, is given
    // as its code point.
    const Case cases[] = {
        {u"ABC"_s, true, QString()},
        {u"AB\nC"_s, true, QString()},
        {u"AéB€"_s, true, u"é cannot be shown by the controller"_s},
        {u"A😀"_s, true, u"😀 cannot be shown by the controller"_s},
        {u"A\tB"_s, true, u"U+0009 cannot be shown by the controller"_s},
        {u"A\nB"_s, false, u"a group name has one line"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZK4Names_textRefusal(c.text, english, c.lineBreaks), c.refusal) << c.text.toStdString();

    // For the line rules the words depend on the rule and the language alone, which is why the
    // next two checks can pass an empty text. Only an unmapped character has to be looked up in
    // the text.
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::FirstLineTooLong, u"ABCDEFGHIJ"_s, english),
              u"at most 9 characters on a line"_s);
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::SecondLineTooLong, QString(), katakana),
              u"at most 6 characters on a line"_s);
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::TooManyLines, QString(), english), u"a name has at most two lines"_s);
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::UnmappedCharacter, u"Aé"_s, english),
              u"é cannot be shown by the controller"_s);
    // A backspace passes a paste into the product box but not its rules; the rule's refusal still names it.
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::UnmappedCharacter, u"A\nB\bC"_s, english),
              u"U+0008 cannot be shown by the controller"_s);
    EXPECT_EQ(ZK4Names_ruleRefusal(NameTextRule::None, u"A"_s, english), QString());
}

TEST(NameBoxRefusals, AccentsComeOffLatinLettersOnlyWhenThatIsAllThatIsRefused)
{
    struct Case
    {
        QString text;
        bool lineBreaks;
        QString plain; // null: no second try
    };
    // The plain text can be longer than the original: Straße has six letters and Strasse seven.
    // The line break stays refused where breaks are not allowed and the € is no accented letter,
    // so neither gets a second try; Plain was not refused at all.
    const Case cases[] = {
        {u"Crème"_s, true, u"Creme"_s}, {u"Straße"_s, true, u"Strasse"_s},      {u"Æbleø"_s, true, u"AEbleo"_s},
        {u"Łódź"_s, true, u"Lodz"_s},   {u"Ñandú\nÇa"_s, true, u"Nandu\nCa"_s}, {u"Ñandú\nÇa"_s, false, QString()},
        {u"Café€"_s, true, QString()},  {u"Plain"_s, true, QString()},
    };
    for (const Case& c : cases) {
        const QString plain = ZK4Names_withoutAccents(c.text, english, c.lineBreaks);
        EXPECT_EQ(plain, c.plain) << c.text.toStdString();
        // QString treats null and empty as equal, so the comparison above cannot tell "no second
        // try" from an empty result.
        EXPECT_EQ(plain.isNull(), c.plain.isNull()) << c.text.toStdString();
    }
}

} // namespace
