#include "CharSet.h"

#include "Languages.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

struct CodeRange
{
    char16_t first;
    char16_t last;
};

// Concatenates inclusive runs of code units into one list. The lists are searched by bisection, so the runs
// must ascend without overlap, and N must equal their total length; a list that breaks either fails to compile.
template <std::size_t N, std::size_t R> consteval std::array<char16_t, N> makeList(const CodeRange (&runs)[R])
{
    std::array<char16_t, N> list{};
    std::size_t n = 0;
    for (const CodeRange& run : runs) {
        if (run.first > run.last || (n > 0 && run.first <= list.at(n - 1))) {
            throw "runs must ascend without overlap";
        }
        for (char32_t c = run.first; c <= run.last; ++c) {
            list.at(n++) = static_cast<char16_t>(c);
        }
    }
    if (n != N) {
        throw "list length does not match its runs";
    }
    return list;
}

constexpr auto symbolCharList =
    makeList<33>({{u'\u0020', u'\u002F'}, {u'\u003A', u'\u0040'}, {u'\u005B', u'\u0060'}, {u'\u007B', u'\u007E'}});
constexpr auto numericCharList = makeList<10>({{u'\u0030', u'\u0039'}});
constexpr auto englishCharList = makeList<52>({{u'\u0041', u'\u005A'}, {u'\u0061', u'\u007A'}});
constexpr auto katakanaCharList = makeList<96>({{u'\u30A0', u'\u30FF'}});
constexpr auto cyrillicCharList = makeList<256>({{u'\u0400', u'\u04FF'}});

// In the order they are tested.
constexpr CodeRange mappedRanges[] = {
    {u'\u3040', u'\u309F'}, // Hiragana
    {u'\u30A0', u'\u30FF'}, // Katakana
    {u'\u4E00', u'\u9FAF'}, // CJK unified ideographs, short of the block's end
    {u'\u3400', u'\u4DBF'}, // CJK unified ideographs extension A
    {u'\u0400', u'\u04FF'}, // Cyrillic
    {u'\u1100', u'\u11FF'}, // Hangul Jamo
    {u'\u3130', u'\u318F'}, // Hangul compatibility Jamo
    {u'\uA960', u'\uA97F'}, // Hangul Jamo extended-A
    {u'\uAC00', u'\uD7FF'}, // Hangul syllables and Jamo extended-B, up to the surrogates
};

std::span<const char16_t> languageCharList(std::uint8_t language)
{
    switch (language) {
    case ZK4_ENGLISH:
        return englishCharList;
    case ZK4_RUSSIAN:
        return cyrillicCharList;
    case ZK4_KATAKANA:
        return katakanaCharList;
    default:
        return {};
    }
}

bool contains(std::span<const char16_t> list, char16_t c)
{
    return std::binary_search(list.begin(), list.end(), c);
}

// One unsigned 16-bit comparison: code units below the first wrap round to large values.
bool inRange(const CodeRange& range, char16_t c)
{
    return static_cast<std::uint16_t>(c - range.first) <= static_cast<std::uint16_t>(range.last - range.first);
}

} // namespace

bool ZK4CharSet_isCharMapped(char16_t c, std::uint8_t language)
{
    if (contains(symbolCharList, c) || contains(numericCharList, c) || contains(englishCharList, c) ||
        contains(languageCharList(language), c)) {
        return true;
    }
    return std::any_of(std::begin(mappedRanges), std::end(mappedRanges),
                       [c](const CodeRange& range) { return inRange(range, c); });
}
