/*
 * Carries a command from file name to exit status. Menu reads go through zk4cli_readMenu, which
 * hands a failure to zk4cli_fileFailed to be printed and marked in the context. The status waits
 * there until zk4cli_finish has flushed the output and returns it. That call belongs last, since
 * text written after it would escape its check.
 */
#include "CliSupport.h"

#include "CliPictures.h"
#include "FileNames.h"
#include "MenuFileFormat.h"
#include "MenuSource.h"
#include "RegularFile.h"
#include "TerminalText.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

QString zk4cli_fileName(const std::string& argument)
{
    return ZK4File_nameText(QByteArray::fromStdString(argument));
}

QString zk4cli_printedName(const QString& fileName)
{
    return ZK4Text_quotedWhereNeeded(fileName);
}

QString zk4cli_builtInNote(const QString& line)
{
    return QStringLiteral("note: ") + line + QStringLiteral(" (as in the built-in library)");
}

void zk4cli_fileFailed(CliContext& context, const QString& fileName, const QString& cause)
{
    context.err << zk4cli_printedName(fileName) << ": " << cause << '\n';
    context.err.flush();
    context.status = ZK4CLI_FAILED;
}

std::string zk4cli_exitStatus(const char* success, const char* failure)
{
    return std::string("Exit status: 0 when ") + success + ", 1 when " + failure +
           " or the output fails, 2 for a usage error.";
}

int zk4cli_finish(CliContext& context)
{
    // The stream buffers its text, so a full disk or closed pipe may show only at this flush; the
    // status is read after it.
    context.out.flush();
    if (context.out.status() == QTextStream::Ok)
        return context.status;
    const auto* device = qobject_cast<const QFileDevice*>(context.out.device());
    context.err << "zk4tabulo-cli: cannot write the output: "
                << (device ? device->errorString() : QStringLiteral("write failed")) << '\n';
    context.err.flush();
    // Replaces whatever status the command had set: a diff that found differences holds 1 but ends
    // with 2 when its lines could not be written.
    return context.outputFailed;
}

bool zk4cli_readMenu(CliContext& context, const QString& fileName, MenuRecords& records)
{
    const MenuSourceResult read = ZK4MenuSource_read(fileName, context.pictures, records);
    if (!read.ok)
        zk4cli_fileFailed(context, fileName, read.cause);
    return read.ok;
}

std::unique_ptr<CliEditorMenu> zk4cli_readEditorMenu(CliContext& context, const QString& fileName)
{
    auto records = std::make_unique<MenuRecords>();
    if (!zk4cli_readMenu(context, fileName, *records))
        return nullptr;
    auto menu = std::make_unique<CliEditorMenu>();
    ZK4MenuSource_editorRecords(*records, menu->library, menu->groups, menu->pictures);
    return menu;
}
