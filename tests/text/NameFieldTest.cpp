/*
 * Checks the conversion of names between UTF-16 text and UTF-8 bytes and their storage in
 * fixed-width fields. Encoding is compared byte by byte, then tried with texts too long for its
 * buffer; decoding is fed hand-made fields, broken ones included. The copy functions run on fields
 * holding known bytes, so a byte left alone can be told from one written. Encoded text is replaced
 * by the next conversion, so it is used at once or copied.
 */
#include "NameField.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Field widths count bytes, the NUL included where one is stored: the zero-filling copy fits at
// most 57 bytes of name into 58.
constexpr std::size_t productNameWidth = 58;
constexpr std::size_t groupNameWidth = 28;
constexpr std::size_t convertedLimit = 99;

// Copies the bytes up to the NUL into a QByteArray, so a result stays valid when a later
// conversion overwrites the text behind the returned pointer.
QByteArray convert(const QString& text)
{
    return QByteArray(Utility_convertUnicodeToUtf8(text));
}

struct EncodeCase
{
    const char* label;
    QString text;
    QByteArray utf8;
};

TEST(NameFieldTest, ConvertsToUtf8)
{
    // A hex escape takes in every hex digit after it, so a B behind \xBD has to be written \x42; a
    // plain B would join the escape.
    const EncodeCase cases[] = {
        {"line break", u"AB\nCD"_s, QByteArray("\x41\x42\x0A\x43\x44")},
        {"empty", QString(), QByteArray()},
        {"9 Cyrillic letters, 18 bytes", u"\u0416"_s.repeated(9), QByteArray("\xD0\x96").repeated(9)},
        {"9 Hangul syllables, 27 bytes", u"\uD55C"_s.repeated(9), QByteArray("\xED\x95\x9C").repeated(9)},
        {"lone high surrogate", u"A"_s + QChar(0xD800) + u"B"_s, QByteArray("A\xEF\xBF\xBD\x42")},
        {"lone low surrogate", QString(QChar(0xDC00)), QByteArray("\xEF\xBF\xBD")},
        {"high surrogate at the end", u"A"_s + QChar(0xDBFF), QByteArray("A\xEF\xBF\xBD")},
        {"pair in the wrong order", QString(QChar(0xDC00)) + QChar(0xD800), QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"valid pair", u"\U0001F600"_s, QByteArray("\xF0\x9F\x98\x80")},
        {"U+FEFF is a character, not a mark to drop", u"\uFEFFA"_s, QByteArray("\xEF\xBB\xBF\x41")},
    };
    for (const EncodeCase& item : cases) {
        EXPECT_EQ(convert(item.text).toHex(' '), item.utf8.toHex(' ')) << item.label;
    }
}

struct CutCase
{
    const char* label;
    QString text;
    // Length of the expected prefix in UTF-16 units, as QString::left() counts them, so a
    // character beyond the BMP counts as two.
    qsizetype characters;
};

TEST(NameFieldTest, CutsLongTextsAtACharacterBoundaryWithinTheBuffer)
{
    const QString hangul = u"\uD55C"_s;
    // A character that would pass 99 bytes is dropped whole. After one ASCII letter, 32 Hangul
    // syllables reach 1 + 96 = 97 bytes and another would make 100, so 33 characters stay; the
    // four-byte characters stop at 24 * 4 = 96 bytes, which is 48 UTF-16 units.
    const CutCase cases[] = {
        {"99 ASCII", QString(99, u'x'), 99},
        {"100 ASCII", QString(100, u'x'), 99},
        {"60 Hangul", hangul.repeated(60), 33},
        {"one ASCII and 60 Hangul", u"A"_s + hangul.repeated(60), 33},
        {"two ASCII and 60 Hangul", u"AB"_s + hangul.repeated(60), 34},
        {"one ASCII and 60 Cyrillic", u"A"_s + u"\u0416"_s.repeated(60), 50},
        {"30 characters of 4 bytes", u"\U0001F600"_s.repeated(30), 2 * 24},
    };
    for (const CutCase& item : cases) {
        const QByteArray utf8 = convert(item.text);
        EXPECT_LE(utf8.size(), qsizetype(convertedLimit)) << item.label;
        EXPECT_EQ(utf8, item.text.left(item.characters).toUtf8()) << item.label;
    }
}

TEST(NameFieldTest, EachConversionOverwritesTheLastOne)
{
    // Leaves 99 bytes of Hangul behind, so the short text that follows passes only if its own NUL
    // ends it; a null QString must likewise give an empty string, not a null pointer.
    convert(u"\uD55C"_s.repeated(60));
    EXPECT_STREQ(Utility_convertUnicodeToUtf8(u"LUNCH"_s), "LUNCH");
    EXPECT_STREQ(Utility_convertUnicodeToUtf8(QString()), "");
}

struct DecodeCase
{
    const char* label;
    QByteArray field;
    QString text;
};

TEST(NameFieldTest, DecodesUpToTheFirstNulWithinTheField)
{
    // The sizes are given because a QByteArray made from a bare literal ends at its first NUL.
    // Among the ill-formed cases, E3 81 is a valid beginning and yields one U+FFFD, while A0
    // cannot follow ED, so ED A0 80 yields three.
    const DecodeCase cases[] = {
        {"line break", QByteArray("AB\nCD\0\0\0", 8), u"AB\nCD"_s},
        {"begins with a NUL", QByteArray("\0BREAKFAST\0", 11), QString()},
        {"bytes behind the first NUL", QByteArray("LUNCH\0AST\0", 10), u"LUNCH"_s},
        {"Hangul", u"\uD55C\uAE00"_s.toUtf8() + '\0', u"\uD55C\uAE00"_s},
        {"invalid byte", QByteArray("A\xFF\x42\0", 4), u"A\uFFFDB"_s},
        {"lone continuation byte", QByteArray("\x80\0", 2), u"\uFFFD"_s},
        {"character cut by the NUL", QByteArray("A\xD0\0", 3), u"A\uFFFD"_s},
        {"leading U+FEFF kept", QByteArray("\xEF\xBB\xBF\x41\0", 5), u"\uFEFFA"_s},
        {"four-byte character", QByteArray("A\xF0\x9F\x98\x80\x42\0", 7), u"A\U0001F600B"_s},
        // One U+FFFD for each maximal subpart of an ill-formed sequence; the byte that ends it is decoded anew.
        {"truncated sequence before a letter", QByteArray("\xE3\x81\x41\0", 4), u"\uFFFDA"_s},
        {"truncated four-byte sequence at the end", QByteArray("A\xF0\x9F\x98\0", 5), u"A\uFFFD"_s},
        {"truncated sequence before another", QByteArray("\xE3\x81\xE3\x81\x82\0", 6), u"\uFFFD\u3042"_s},
        {"overlong form", QByteArray("\xC0\xAF\xE0\x80\xAF\0", 6), QString(5, QChar::ReplacementCharacter)},
        {"surrogate", QByteArray("\xED\xA0\x80\0", 4), QString(3, QChar::ReplacementCharacter)},
        {"past U+10FFFF", QByteArray("\xF4\x90\x80\x80\0", 5), QString(4, QChar::ReplacementCharacter)},
        {"twenty bytes FF", QByteArray(20, '\xFF') + '\0', QString(20, QChar::ReplacementCharacter)},
    };
    for (const DecodeCase& item : cases) {
        EXPECT_EQ(Utility_convertUtf8ToUnicode(item.field.constData(), std::size_t(item.field.size())), item.text)
            << item.label;
    }
}

TEST(NameFieldTest, AFieldWithoutNulEndsAtItsEnd)
{
    // The guard bytes behind the field must not show up in the name.
    std::array<char, groupNameWidth + 4> bytes{};
    std::memset(bytes.data(), 'A', groupNameWidth);
    // The literal's own NUL becomes byte 32 of the array, so a decoder that overran the field
    // would return ZZZ too and still stop inside the array.
    std::memcpy(bytes.data() + groupNameWidth, "ZZZ", 4);
    EXPECT_EQ(Utility_convertUtf8ToUnicode(bytes.data(), groupNameWidth), QString(groupNameWidth, u'A'));

    // A field that ends inside a character shows the broken tail as U+FFFD.
    bytes[groupNameWidth - 1] = '\xD0';
    // 0xD0 opens a two-byte character whose second byte would lie outside the field, so 27 letters
    // and one U+FFFD are expected.
    EXPECT_EQ(Utility_convertUtf8ToUnicode(bytes.data(), groupNameWidth),
              QString(groupNameWidth - 1, u'A') + QChar::ReplacementCharacter);
}

TEST(NameFieldTest, AcceptedCharactersSurviveTheRoundTrip)
{
    // Encodes to 6 + 4 + 30 = 40 bytes, less than the 58 passed as the width below, so the decoder
    // has to stop at the NUL that QByteArray keeps behind its data.
    const QString text = u"Ab 0~\n\u0416\u04FF\u1100\u3042\u30A2\u3131\u3400\u4E00\u9FAF\uA960\uAC00\uD7FF"_s;
    const QByteArray utf8 = convert(text);
    EXPECT_EQ(Utility_convertUtf8ToUnicode(utf8.constData(), productNameWidth), text);
}

template <std::size_t N> std::array<char, N> filled(char value)
{
    std::array<char, N> bytes;
    bytes.fill(value);
    return bytes;
}

TEST(NameFieldTest, ZeroFillingCopyOfAProductName)
{
    // 0xCC is neither zero nor part of the name, so any byte the copy skips stands out: 5 bytes of
    // name must be followed by 53 zeros.
    auto field = filled<productNameWidth>('\xCC');
    Utility_copyNameZeroFill(field.data(), field.size(), Utility_convertUnicodeToUtf8(u"AB\nCD"_s));
    auto expected = filled<productNameWidth>('\0');
    std::memcpy(expected.data(), "AB\nCD", 5);
    EXPECT_EQ(field, expected);

    Utility_copyNameZeroFill(field.data(), field.size(), Utility_convertUnicodeToUtf8(QString()));
    EXPECT_EQ(field, filled<productNameWidth>('\0'));
}

TEST(NameFieldTest, ZeroFillingCopyCutsALongNameAtACharacterBoundarySoItsNulFits)
{
    const struct
    {
        QString text;
        qsizetype kept; // bytes of name left before the NUL
    } cases[] = {
        {QString(19, QChar::ReplacementCharacter), 57}, // exactly fits
        {QString(20, QChar::ReplacementCharacter), 57}, // 60 bytes: the twentieth character goes whole
        {QString(29, QChar(0x0416)), 56},               // 58 bytes of Cyrillic: the 29th goes whole
        {u"A"_s + QString(29, QChar(0x0416)), 57},      // 59 bytes: the cut lands after the 28th letter
        {QString(60, u'N'), 57},
    };
    for (const auto& item : cases) {
        auto field = filled<productNameWidth>('\xCC');
        // At most 60 bytes, well under the limit of 99, so only the copy into the field shortens
        // the name.
        const QByteArray utf8 = Utility_convertUnicodeToUtf8(item.text);
        Utility_copyNameZeroFill(field.data(), field.size(), utf8.constData());
        auto expected = filled<productNameWidth>('\0');
        std::memcpy(expected.data(), utf8.constData(), std::size_t(item.kept));
        EXPECT_EQ(field, expected) << item.text.size();
        EXPECT_EQ(Utility_convertUtf8ToUnicode(field.data(), field.size()),
                  Utility_convertUtf8ToUnicode(utf8.constData(), std::size_t(item.kept)));
    }
}

TEST(NameFieldTest, StringCopyLeavesTheBytesBehindTheNul)
{
    auto field = filled<groupNameWidth>('\xCC');
    Utility_copyNameZeroFill(field.data(), field.size(), "BREAKFAST");
    // Writes LUNCH and its NUL, 6 bytes in all; the A, S and T of BREAKFAST at offsets 6 to 8
    // stay, and a reader must stop at the NUL to miss them.
    Utility_copyName(field.data(), field.size(), "LUNCH");

    auto expected = filled<groupNameWidth>('\0');
    std::memcpy(expected.data(), "LUNCH\0AST", 9);
    EXPECT_EQ(field, expected);
    EXPECT_EQ(Utility_convertUtf8ToUnicode(field.data(), field.size()), u"LUNCH"_s);
}

TEST(NameFieldTest, CopiesOfANameWithoutNulStopAtTheWidth)
{
    // The source is exactly one field long, so reading past it would be a fault the sanitizer build reports;
    // the guard bytes behind the destination field catch a write past it in any build.
    auto source = filled<groupNameWidth>('N');
    for (auto copy : {&Utility_copyName, &Utility_copyNameZeroFill}) {
        auto destination = filled<groupNameWidth + 4>('\xCC');
        copy(destination.data(), groupNameWidth, source.data());
        auto expected = filled<groupNameWidth + 4>('\xCC');
        std::memset(expected.data(), 'N', groupNameWidth);
        // The string copy moves a whole field as it is; the zero-filling copy keeps room for the NUL.
        if (copy == &Utility_copyNameZeroFill)
            expected[groupNameWidth - 1] = '\0';
        EXPECT_EQ(destination, expected);
    }
}

} // namespace
