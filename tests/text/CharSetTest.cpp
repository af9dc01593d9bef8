#include "CharSet.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Every language index the editor uses, and values beyond them.
constexpr std::array<std::uint8_t, 12> languages = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 255};

template <std::size_t N> void expectForEveryLanguage(const char16_t (&units)[N], bool mapped)
{
    for (char16_t c : units) {
        for (std::uint8_t language : languages) {
            EXPECT_EQ(ZK4CharSet_isCharMapped(c, language), mapped)
                << std::hex << "U+" << static_cast<unsigned>(c) << std::dec << ", language "
                << static_cast<unsigned>(language);
        }
    }
}

TEST(CharSetTest, EdgeCasesGiveTheSameAnswerForEveryLanguage)
{
    const char16_t accepted[] = {
        u'A',      u'z',      u'0',      u' ',      u'~',
        u'\u30A2',                       // Katakana A: with every language, not only Katakana
        u'\u0416',                       // Cyrillic Zhe: with every language, not only Russian
        u'\u0400', u'\u04FF',            // Cyrillic block ends
        u'\uAC00', u'\uD7A3', u'\uD7FF', // Hangul syllables, for Korean or not, up to the surrogates
        u'\u1100', u'\u11FF', u'\u3130', u'\u318F', u'\uA960', u'\uA97F', // Hangul Jamo blocks
        u'\u3040', u'\u30FF',                                             // Hiragana and Katakana ends
        u'\u3400', u'\u4DBF', u'\u4E00', u'\u9FAF',                       // CJK ideographs
    };
    const char16_t refused[] = {
        u'\u00E9',
        u'\u00DF',
        u'\u00A0',
        u'\u024F', // accented Latin: é, ß and their block
        char16_t{0xD800},
        char16_t{0xDBFF},
        char16_t{0xDC00},
        char16_t{0xDFFF}, // surrogates
        u'\u9FB0',
        u'\u4DC0',
        u'\u33FF',
        u'\u4DFF', // just outside the CJK ranges
        u'\u3000',
        u'\u303F',
        u'\u3100',
        u'\uFF01', // CJK punctuation, Bopomofo, fullwidth forms
        u'\t',
        u'\n',
        u'\r',
        u'\b',
        u'\u0000',
        u'\u001F',
        u'\u007F',
        u'\u0080', // controls
        u'\u03A9',
        u'\u201C',
        u'\u03FF',
        u'\u0500', // Greek, curly quote, around Cyrillic
        u'\u10FF',
        u'\u1200',
        u'\u312F',
        u'\u3190',
        u'\uA95F',
        u'\uA980',
        u'\uABFF', // around Hangul
        u'\uE000',
        u'\uFFFD',
        u'\uFFFF',
    };
    expectForEveryLanguage(accepted, true);
    expectForEveryLanguage(refused, false);
}

struct BlockRange
{
    char16_t first;
    char16_t last;
};

// The accepted set written as whole blocks, independently of how the function builds it from lists and ranges.
bool inAcceptedBlocks(char16_t c)
{
    constexpr BlockRange blocks[] = {
        {u'\u0020', u'\u007E'}, {u'\u0400', u'\u04FF'}, {u'\u1100', u'\u11FF'},
        {u'\u3040', u'\u30FF'}, {u'\u3130', u'\u318F'}, {u'\u3400', u'\u4DBF'},
        {u'\u4E00', u'\u9FAF'}, {u'\uA960', u'\uA97F'}, {u'\uAC00', u'\uD7FF'},
    };
    for (const BlockRange& block : blocks) {
        if (c >= block.first && c <= block.last) {
            return true;
        }
    }
    return false;
}

TEST(CharSetTest, EveryCodeUnitMatchesTheAcceptedBlocks)
{
    for (std::uint8_t language : languages) {
        int mismatches = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const char16_t unit = static_cast<char16_t>(c);
            if (ZK4CharSet_isCharMapped(unit, language) != inAcceptedBlocks(unit) && ++mismatches <= 5) {
                ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << std::dec << ", language "
                              << static_cast<unsigned>(language);
            }
        }
        EXPECT_EQ(mismatches, 0) << "language " << static_cast<unsigned>(language);
    }
}

} // namespace
