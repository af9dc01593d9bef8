/*
 * Rewrites text one code point at a time so that characters which steer a terminal come out as
 * visible ASCII escapes. One shared loop does the walking, and the public functions hand it a
 * small rule that returns a replacement or a null string. A single category test decides what is
 * unsafe, so the plain, quoted and JSON forms start from the same set.
 */
#include "TerminalText.h"

#include <QList>
#include <algorithm>

namespace {

QString hexEscape(const char* prefix, char32_t c, int digits)
{
    // The digit count is a minimum width padded with zeros: U+001B with two digits ends in 1b, in
    // lower case.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(uint(c), digits, 16, QLatin1Char('0'));
}

QString cEscape(char32_t c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        if (c < 0x80)
            return hexEscape("\\x", c, 2);
        return c <= 0xFFFF ? hexEscape("\\u", c, 4) : hexEscape("\\U", c, 8);
    }
}

// Code points, not UTF-16 units; an unpaired surrogate becomes U+FFFD.
template <typename Escape> QString escaped(QStringView text, Escape escape)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // Null means keep the character; an empty string that is not null would delete it.
        if (const QString replacement = escape(c); !replacement.isNull())
            result += replacement;
        else
            result += QString::fromUcs4(&c, 1);
    }
    return result;
}

} // namespace

bool ZK4Text_isUnsafeOnTerminal(char32_t c)
{
    // Going by category needs no list of code points, but the answer follows the Unicode data of
    // the Qt in use.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString ZK4Text_terminalSafe(QStringView text)
{
    return escaped(text, [](char32_t c) {
        if (c == '\\')
            return QStringLiteral("\\\\");
        return ZK4Text_isUnsafeOnTerminal(c) ? cEscape(c) : QString();
    });
}

QString ZK4Text_quoted(QStringView text)
{
    return u'"' +
           escaped(text,
                   [](char32_t c) {
                       // c is one of two ASCII characters here, so narrowing it to a single QChar
                       // loses nothing.
                       if (c == '\\' || c == '"')
                           return u'\\' + QString(QChar(c));
                       return ZK4Text_isUnsafeOnTerminal(c) ? cEscape(c) : QString();
                   }) +
           u'"';
}

QString ZK4Text_quotedWhereNeeded(QStringView text)
{
    const QList<uint> codePoints = text.toUcs4();
    // A backslash alone does not cause quoting: C:\a stays as it is, but with a tab in the name it
    // is quoted and its backslash doubled.
    const bool plain = !text.startsWith(u'"') && std::none_of(codePoints.begin(), codePoints.end(),
                                                              [](uint c) { return ZK4Text_isUnsafeOnTerminal(c); });
    return plain ? text.toString() : ZK4Text_quoted(text);
}

QString ZK4Text_terminalSafeJson(QStringView json)
{
    return escaped(json, [](char32_t c) {
        // The writer escapes a line feed inside a string; one outside is the document's own line end.
        if (c == '\n' || !ZK4Text_isUnsafeOnTerminal(c))
            return QString();
        if (!QChar::requiresSurrogates(c))
            return hexEscape("\\u", c, 4);
        return hexEscape("\\u", QChar::highSurrogate(c), 4) + hexEscape("\\u", QChar::lowSurrogate(c), 4);
    });
}
