#include "NameField.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype utf8StringSize = 100;
char utf8String[utf8StringSize];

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
    // Decode a leading byte-order mark as U+FEFF rather than drop it, so that saving the name again keeps
    // its bytes; each field is decoded on its own, with no state carried between calls.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, end));
}

void Utility_copyNameZeroFill(char* field, std::size_t width, const char* name)
{
    std::fill_n(field, width, '\0');
    Utility_copyName(field, width, name);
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
