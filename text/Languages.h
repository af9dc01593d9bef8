#pragma once

// The language index of every per-language name field, in the order both language boxes list the languages.

enum ZK4Language : int
{
    ZK4_ENGLISH,
    ZK4_FRENCH,
    ZK4_FRENCH_CANADIAN,
    ZK4_SPANISH,
    ZK4_PORTUGUESE,
    ZK4_GERMAN,
    ZK4_KOREAN,
    ZK4_RUSSIAN,
    ZK4_ITALIAN,
    ZK4_KATAKANA,
};

inline constexpr int ZK4_LANGUAGE_COUNT = ZK4_KATAKANA + 1;
