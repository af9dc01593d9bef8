/*
 * Compares escaped text with its expected spelling for four functions: plain escaping, the same
 * within quotation marks, quoting only the names that need it, and escaping that keeps JSON valid.
 * Quoting is tested as the plain escapes with marks around them, so both share one table.
 */
#include "TerminalText.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(TerminalText, WhatCouldChangeTheTerminalOrTheLineIsEscapedOnce)
{
    // The form follows the code point: short escapes for line ends and tabs, two hex digits below
    // U+0080, four up to U+FFFF and eight beyond.
    const struct
    {
        const char* name;
        QString text;
        QString safe;
    } cases[] = {
        {"plain text and non-Latin letters stay", u"Cook Temp 335°F 감자"_s, u"Cook Temp 335°F 감자"_s},
        {"line ends and tabs", u"a\nb\rc\td"_s, u"a\\nb\\rc\\td"_s},
        {"CSI that erases the line above", u"\x1b[1A\x1b[2K"_s, u"\\x1b[1A\\x1b[2K"_s},
        {"OSC that sets the title, ended by BEL", u"\x1b]0;owned\x07"_s, u"\\x1b]0;owned\\x07"_s},
        {"backspace, DEL and NUL", u"\b\x7f"_s + QChar(0) + u"x"_s, u"\\x08\\x7f\\x00x"_s},
        {"C1 controls, the one-byte CSI among them", u"\u0085\u009b2J"_s, u"\\u0085\\u009b2J"_s},
        {"bidirectional overrides, isolates and marks", u"\u202Etxt.exe\u2066\u200F"_s,
         u"\\u202etxt.exe\\u2066\\u200f"_s},
        {"line and paragraph separators", u"a\u2028b\u2029"_s, u"a\\u2028b\\u2029"_s},
        {"invisible format characters", u"x\u200By\uFEFF"_s, u"x\\u200by\\ufeff"_s},
        {"a format character beyond the BMP", QString::fromUcs4(U"\U000E0001a"), u"\\U000e0001a"_s},
        {"a backslash is doubled so an escape is never ambiguous", u"\\x1b"_s, u"\\\\x1b"_s},
        {"an unpaired surrogate", QString(QChar(0xD800)), u"\uFFFD"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZK4Text_terminalSafe(c.text), c.safe) << c.name;
        EXPECT_EQ(ZK4Text_quoted(c.text), u'"' + c.safe + u'"') << c.name;
    }
    // The table has no quotation mark, so the escape for one inside quotes is checked apart.
    EXPECT_EQ(ZK4Text_quoted(u"say \"hi\""_s), u"\"say \\\"hi\\\"\""_s);
}

TEST(TerminalText, ANameIsQuotedOnlyWhereItMustBe)
{
    EXPECT_EQ(ZK4Text_quotedWhereNeeded(u"menu file.cbr"_s), u"menu file.cbr"_s);
    // A backslash alone forces no quotes, and an unquoted name keeps it single.
    EXPECT_EQ(ZK4Text_quotedWhereNeeded(u"back\\slash.cbr"_s), u"back\\slash.cbr"_s);
    EXPECT_EQ(ZK4Text_quotedWhereNeeded(u"ok\rEVIL.cbr"_s), u"\"ok\\rEVIL.cbr\""_s);
    // A name that begins with a quotation mark would read as a quoted one.
    EXPECT_EQ(ZK4Text_quotedWhereNeeded(u"\"a\".cbr"_s), u"\"\\\"a\\\".cbr\""_s);
}

TEST(TerminalText, JsonKeepsItsMeaningWithJsonEscapes)
{
    EXPECT_EQ(ZK4Text_terminalSafeJson(u"{\n\"name\": \"a\u202Eb\u0085\x7f\", \"c\": \"\\u001b\"}\n"_s),
              u"{\n\"name\": \"a\\u202eb\\u0085\\u007f\", \"c\": \"\\u001b\"}\n"_s);
    // JSON has no eight-digit escape, so U+E0001 becomes its surrogate pair, DB40 and DC01.
    EXPECT_EQ(ZK4Text_terminalSafeJson(QString::fromUcs4(U"\U000E0001")), u"\\udb40\\udc01"_s);
}

} // namespace
