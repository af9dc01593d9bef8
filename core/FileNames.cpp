/*
 * Converts file names between bytes and text, and detects and describes names that the round trip
 * would change.
 */
#include "FileNames.h"

#include <QFile>

QByteArray ZK4File_nameBytes(const QString& name)
{
#ifdef _WIN32
    return name.toUtf8();
#else
    return QFile::encodeName(name);
#endif
}

QString ZK4File_nameText(const QByteArray& bytes)
{
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

bool ZK4File_nameSurvivesText(const QByteArray& name)
{
    // A byte FF decodes to U+FFFD, which encodes as EF BF BD, so the comparison fails.
    return ZK4File_nameBytes(ZK4File_nameText(name)) == name;
}

QString ZK4File_notTextMessage(const QByteArray& name)
{
    QString shown;
    for (const char c : name) {
        const uchar byte = uchar(c);
        // A backslash is escaped as \x5c, so it cannot pass for an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return shown + QStringLiteral(": not valid UTF-8, which a name must be to be used unchanged");
}
