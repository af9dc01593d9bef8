#include "FileNames.h"

#include <QFile>

bool ZK4File_nameSurvivesText(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString ZK4File_notTextMessage(const QByteArray& name)
{
    QString shown;
    for (const char c : name) {
        const uchar byte = uchar(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return shown + QStringLiteral(": not valid UTF-8, which a name must be to be used unchanged");
}
