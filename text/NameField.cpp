#include "NameField.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype utf8StringSize = 100;
// One buffer per thread: the editor converts on its one thread, and the command-line tools check files on
// several at once.
thread_local char utf8String[utf8StringSize];

// QString::toUtf8 would write '?' for these; a name field wants the replacement character.
QString replaceUnpairedSurrogates(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar::ReplacementCharacter;
        }
    }
    return result;
}

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest prefix of at most limit bytes that does not split a character.
qsizetype characterBoundaryWithin(const QByteArray& utf8, qsizetype limit)
{
    if (utf8.size() <= limit) {
        return utf8.size();
    }
    qsizetype length = limit;
    while (length > 0 && isContinuationByte(utf8.at(length))) {
        --length;
    }
    return length;
}

// The bytes a lead byte needs after it, and the range its first continuation byte must lie in: the narrower
// ranges after E0, ED, F0 and F4 shut out overlong forms, surrogates and code points past U+10FFFF.
struct LeadByte
{
    int continuations = -1; // -1: no lead byte of a well-formed sequence
    unsigned low = 0x80;
    unsigned high = 0xBF;
};

LeadByte leadByte(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1};
    if (byte >= 0xE0 && byte <= 0xEF)
        return {2, byte == 0xE0 ? 0xA0u : 0x80u, byte == 0xED ? 0x9Fu : 0xBFu};
    if (byte >= 0xF0 && byte <= 0xF4)
        return {3, byte == 0xF0 ? 0x90u : 0x80u, byte == 0xF4 ? 0x8Fu : 0xBFu};
    return {};
}

// Decodes well-formed UTF-8 as it is and puts one U+FFFD in place of each maximal subpart of an ill-formed
// sequence (Unicode's recommended practice): E3 81 41 gives U+FFFD 'A', where Qt's decoder gives two U+FFFD.
QString decodeUtf8(const unsigned char* at, const unsigned char* end)
{
    QString text;
    text.reserve(end - at);
    while (at < end) {
        const unsigned char byte = *at++;
        if (byte < 0x80) {
            text.append(QChar(byte));
            continue;
        }
        const LeadByte lead = leadByte(byte);
        if (lead.continuations < 0) {
            text.append(QChar::ReplacementCharacter);
            continue;
        }
        char32_t codePoint = byte & (0x3Fu >> lead.continuations);
        int taken = 0;
        for (; taken < lead.continuations && at < end; ++taken, ++at) {
            const unsigned low = taken == 0 ? lead.low : 0x80;
            const unsigned high = taken == 0 ? lead.high : 0xBF;
            if (*at < low || *at > high)
                break;
            codePoint = (codePoint << 6) | (*at & 0x3Fu);
        }
        // A byte that ends the subpart early is not taken: it begins whatever follows.
        if (taken == lead.continuations)
            text.append(QChar::fromUcs4(codePoint));
        else
            text.append(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

const char* Utility_convertUnicodeToUtf8(const QString& text)
{
    const QByteArray utf8 = replaceUnpairedSurrogates(text).toUtf8();
    const qsizetype length = characterBoundaryWithin(utf8, utf8StringSize - 1);
    std::memcpy(utf8String, utf8.constData(), static_cast<std::size_t>(length));
    utf8String[length] = '\0';
    return utf8String;
}

QString Utility_convertUtf8ToUnicode(const char* bytes, std::size_t fieldSize)
{
    const char* end = std::find(bytes, bytes + fieldSize, '\0');
    // A leading byte-order mark decodes as U+FEFF rather than being dropped, so saving the name again keeps
    // its bytes.
    return decodeUtf8(reinterpret_cast<const unsigned char*>(bytes), reinterpret_cast<const unsigned char*>(end));
}

void Utility_copyNameZeroFill(char* field, std::size_t width, const char* name)
{
    std::fill_n(field, width, '\0');
    if (width == 0)
        return;
    const auto limit = qsizetype(width - 1);
    const QByteArray bytes(name, qsizetype(std::find(name, name + limit + 1, '\0') - name));
    const qsizetype length = characterBoundaryWithin(bytes, limit);
    std::memcpy(field, bytes.constData(), std::size_t(length));
}

void Utility_copyName(char* field, std::size_t width, const char* name)
{
    for (std::size_t i = 0; i < width; ++i) {
        field[i] = name[i];
        if (name[i] == '\0') {
            return;
        }
    }
}

bool Utility_isWellFormedUtf8(const char* bytes, std::size_t length)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = at + length;
    while (at < end) {
        const unsigned lead = *at++;
        if (lead < 0x80)
            continue;
        int more = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong three-byte form
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong four-byte form
            high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (end - at < more || *at < low || *at > high)
            return false;
        for (int i = 0; i < more; ++i, ++at)
            if (i > 0 && !isContinuationByte(char(*at)))
                return false;
    }
    return true;
}

bool Utility_isPlainNameField(const char* field, std::size_t width)
{
    const char* end = field + width;
    const char* nul = std::find(field, end, '\0');
    return nul != end && std::all_of(nul, end, [](char byte) { return byte == '\0'; }) &&
           Utility_isWellFormedUtf8(field, std::size_t(nul - field));
}
