#include "CliSupport.h"

#include "MenuFile.h"
#include "MenuJson.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

QString zk4cli_fileName(const std::string& argument)
{
    return QString::fromStdString(argument);
}

namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

QString escaped(char32_t c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    case '"':
        return QStringLiteral("\\\"");
    case '\\':
        return QStringLiteral("\\\\");
    default:
        return c < 0x80 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                        : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
}

} // namespace

QString zk4cli_printedName(const QString& fileName)
{
    const QList<uint> codePoints = fileName.toUcs4();
    if (!fileName.startsWith(u'"') && std::none_of(codePoints.begin(), codePoints.end(), isControl))
        return fileName;
    QString printed = QStringLiteral("\"");
    for (const char32_t c : codePoints)
        printed += isControl(c) || c == '"' || c == '\\' ? escaped(c) : QString::fromUcs4(&c, 1);
    return printed + u'"';
}

void zk4cli_fileFailed(CliContext& context, const QString& fileName, const QString& cause)
{
    context.err << zk4cli_printedName(fileName) << ": " << cause << '\n';
    context.err.flush();
    context.status = ZK4CLI_FAILED;
}

int zk4cli_finish(CliContext& context)
{
    context.out.flush();
    if (context.out.status() == QTextStream::Ok)
        return context.status;
    const auto* device = qobject_cast<const QFileDevice*>(context.out.device());
    context.err << "zk4tabulo-cli: cannot write the output: "
                << (device ? device->errorString() : QStringLiteral("write failed")) << '\n';
    context.err.flush();
    return ZK4CLI_FAILED;
}

namespace {

// No menu's JSON comes near this, even with every picture embedded; a larger file is not one and is not read
// into memory whole.
constexpr qint64 largestJson = 64 * 1024 * 1024;

bool looksLikeJson(const QByteArray& bytes)
{
    const QByteArray start = bytes.left(64).trimmed();
    return start.startsWith('{');
}

} // namespace

bool zk4cli_readWorkingLibrary(CliContext& context, const QString& fileName, QList<QImage>& images)
{
    const MenuReadResult result = ZK4MenuFile_readFile(fileName, images);
    if (!result.ok)
        zk4cli_fileFailed(context, fileName, result.cause);
    return result.ok;
}

bool zk4cli_readLibrary(const QString& fileName, MenuRecords& records, QString& error)
{
    QFile file(fileName);
    if (const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file); !opened.ok) {
        error = opened.cause;
        return false;
    }
    const MenuReadResult read = ZK4MenuFile_readRecords(file, records);
    if (read.ok)
        return true;
    error = read.cause;
    if (!file.seek(0) || file.size() > largestJson)
        return false;
    const QByteArray bytes = file.readAll();
    if (!looksLikeJson(bytes))
        return false;
    const MenuTextResult parsed = ZK4MenuJson_parse(bytes, QFileInfo(fileName).absolutePath(), records);
    error = parsed.cause;
    return parsed.ok;
}
