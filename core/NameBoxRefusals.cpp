/*
 * Puts the refusals of the name boxes into words and tries to respell refused Latin letters. Text
 * is walked by code point, and isTaken decides for both ZK4Names_textRefusal, which stops at the
 * first refused character, and ZK4Names_withoutAccents, which replaces it. An empty result from a
 * refusal function means it found nothing to refuse, while from ZK4Names_withoutAccents it means
 * there is no respelling to offer.
 */
#include "NameBoxRefusals.h"

#include "CharSet.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

namespace {

bool isLineBreak(char32_t c)
{
    return c == u'\r' || c == u'\n';
}

bool isMapped(char32_t c, int language)
{
    // The range test must come first: the cast drops the upper bits, so U+10041 would be looked up
    // as U+0041, the letter A.
    return c <= 0xFFFF && ZK4CharSet_isCharMapped(char16_t(c), std::uint8_t(language));
}

bool isTaken(char32_t c, int language, bool allowLineBreaks)
{
    // Backspace is treated like a line break: the flag alone decides, and the character set is not
    // asked.
    if (isLineBreak(c) || c == u'\b')
        return allowLineBreaks;
    return isMapped(c, language);
}

// Letters that Unicode does not decompose into a base letter and a mark, spelt as the languages that use them do.
QString latinSpelling(char32_t c)
{
    static const std::pair<char32_t, const char*> spellings[] = {
        {U'ß', "ss"}, {U'æ', "ae"}, {U'Æ', "AE"}, {U'œ', "oe"}, {U'Œ', "OE"}, {U'ø', "o"},
        {U'Ø', "O"},  {U'ł', "l"},  {U'Ł', "L"},  {U'đ', "d"},  {U'Đ', "D"},
    };
    for (const auto& [letter, spelling] : spellings) {
        if (c == letter)
            return QString::fromLatin1(spelling);
    }
    // A base letter followed by combining marks only: the letter alone.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    // é becomes e and U+0301 and passes. A single unit has no mark to take off, an accented Greek
    // letter fails on its base beyond ASCII, and ≠ fails because its base is no letter.
    if (decomposed.size() < 2 || decomposed.at(0).unicode() > 0x7F || !decomposed.at(0).isLetter())
        return QString();
    // Several marks may follow the base: ế becomes e with two marks and still gives e.
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        if (decomposed.at(i).category() != QChar::Mark_NonSpacing)
            return QString();
    }
    return decomposed.left(1);
}

} // namespace

QString ZK4Names_characterRefusal(char32_t character)
{
    // Spaces and unprintable characters would leave a gap in the hint, so they appear as at least
    // four hex digits: a tab is U+0009.
    const QString shown = QChar::isPrint(character) && !QChar::isSpace(character)
                              ? QString::fromUcs4(&character, 1)
                              : QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 cannot be shown by the controller").arg(shown);
}

QString ZK4Names_textRefusal(const QString& text, int language, bool allowLineBreaks)
{
    for (const char32_t c : text.toUcs4()) {
        if (isTaken(c, language, allowLineBreaks))
            continue;
        // Reached by a line break only when allowLineBreaks is false, since isTaken has passed it
        // otherwise.
        if (isLineBreak(c))
            return QStringLiteral("a group name has one line");
        return ZK4Names_characterRefusal(c);
    }
    return QString();
}

QString ZK4Names_ruleRefusal(NameTextRule rule, const QString& text, int language)
{
    switch (rule) {
    case NameTextRule::None:
        return QString();
    case NameTextRule::FirstLineTooLong:
    case NameTextRule::SecondLineTooLong:
        return QStringLiteral("at most %1 characters on a line").arg(ZK4Names_lineLimit(language));
    case NameTextRule::TooManyLines:
        return ZK4Names_lineCountRefusal();
    // The rule does not say which character broke it, so the text is searched again; it must be
    // the text the rule judged.
    case NameTextRule::UnmappedCharacter:
        // The rule lets line breaks through but not a backspace, which a paste into the box may carry.
        for (const char32_t c : text.toUcs4()) {
            if (!isLineBreak(c) && !isMapped(c, language))
                return ZK4Names_characterRefusal(c);
        }
        break;
    }
    return QString();
}

QString ZK4Names_lineCountRefusal()
{
    return QStringLiteral("a name has at most two lines");
}

QString ZK4Names_inputLimitRefusal(int inputLimit, bool allowLineBreaks)
{
    // A line break uses up two of the limit, so 20 is told as 18 characters on two lines.
    return allowLineBreaks ? QStringLiteral("at most %1 characters on two lines").arg(inputLimit - 2)
                           : QStringLiteral("at most %1 characters").arg(inputLimit);
}

QString ZK4Names_withoutAccents(const QString& text, int language, bool allowLineBreaks)
{
    QString plain;
    bool changed = false;
    for (const char32_t c : text.toUcs4()) {
        // A character the box takes is kept as it is, so an accented letter that the language's
        // set holds keeps its accent.
        if (isTaken(c, language, allowLineBreaks)) {
            plain += QString::fromUcs4(&c, 1);
            continue;
        }
        const QString spelling = latinSpelling(c);
        // The spelling must pass the same box; one letter without a usable spelling gives up the
        // whole text.
        if (spelling.isEmpty() || !ZK4Names_textRefusal(spelling, language, allowLineBreaks).isEmpty())
            return QString();
        plain += spelling;
        changed = true;
    }
    // Text that needed no change gives a null string too.
    return changed ? plain : QString();
}
