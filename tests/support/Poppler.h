#pragma once

// Reads a PDF back the way a person's tools do: poppler-utils' pdftotext, pdffonts, pdfinfo and pdfimages.

#include <QProcess>
#include <QString>
#include <QStringList>

struct PopplerRun
{
    int status = -1;
    QString out;
};

inline PopplerRun runPoppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

inline QString pdfText(const QString& pdf)
{
    return runPoppler(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .out;
}

// The rows of pdffonts, pdfimages -list and the like after their two heading lines.
inline QStringList popplerTable(const QString& tool, const QString& pdf, const QStringList& options = {})
{
    QStringList lines = runPoppler(tool, options + QStringList{pdf}).out.split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The value of one "Key: value" line of pdfinfo.
inline QString pdfInfo(const QString& pdf, const QString& key)
{
    for (const QString& line : runPoppler(QStringLiteral("pdfinfo"), {pdf}).out.split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}
