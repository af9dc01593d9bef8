#include "CliSupport.h"

#include "MenuFile.h"
#include "MenuJson.h"
#include "RegularFile.h"
#include "TerminalText.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

QString zk4cli_fileName(const std::string& argument)
{
    return QString::fromStdString(argument);
}

QString zk4cli_printedName(const QString& fileName)
{
    return ZK4Text_quotedWhereNeeded(fileName);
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
