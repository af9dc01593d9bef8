#include "RegularFile.h"
#include "SafeFileWriter.h"
#include "SystemMessage_win.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <windows.h>

namespace {

std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Where a save through a symbolic link lands: the file at the end of the chain, so the link stays a link.
// A shortcut (.lnk) is a file of its own and is saved over like any other.
QString finalTarget(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int hops = 0; info.isSymbolicLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool writeAll(HANDLE handle, const QByteArray& contents, DWORD& error)
{
    const char* data = contents.constData();
    for (qsizetype left = contents.size(); left > 0;) {
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(handle, data, chunk, &written, nullptr)) {
            error = GetLastError();
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

// No SIGXFSZ on Windows: a write past a quota or a full disk fails with its error.
void ZK4File_keepRunningPastFileSizeLimit() {}

// Windows replaces the target with ReplaceFileW, which keeps its ACLs, attributes and creation time, so no save
// needs to write in place.
class SafeFileWriter::Save
{
public:
    Save(const QString& fileName, bool replaceLink, FileSaveResult& outcome)
        : fileName(fileName), replaceLink(replaceLink), outcome(outcome)
    {
    }
    ~Save() { removeTemporaryFile(); }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    bool open();
    bool commit(const QByteArray& contents);

private:
    bool fail(DWORD error);
    void removeTemporaryFile();

    const QString& fileName;
    const bool replaceLink;
    FileSaveResult& outcome;
    QString target; // the file a chain of symbolic links ends at: where the bytes go
    bool targetExists = false;
    QString temporaryName;
    HANDLE temporaryHandle = nullptr;
};

SafeFileWriter::SafeFileWriter(QString fileName, LinkAtTarget link) : fileName(std::move(fileName)), link(link) {}

SafeFileWriter::~SafeFileWriter() = default;

bool SafeFileWriter::open()
{
    save = std::make_unique<Save>(fileName, link == LinkAtTarget::Replace, outcome);
    return save->open();
}

bool SafeFileWriter::commit(const QByteArray& contents, qsizetype)
{
    return save && outcome.ok && save->commit(contents);
}

// Every save here replaces the file by a rename, so none leaves a backup to put back.
FileSaveResult SafeFileWriter::putBackAfterKilledSave(const QString&)
{
    return FileSaveResult::success();
}

bool SafeFileWriter::Save::fail(DWORD error)
{
    const QString text = ZK4File_systemMessage(error);
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName), text);
    return false;
}

void SafeFileWriter::Save::removeTemporaryFile()
{
    if (!temporaryHandle)
        return;
    CloseHandle(temporaryHandle);
    DeleteFileW(nativePath(temporaryName).c_str());
    temporaryHandle = nullptr;
}

bool SafeFileWriter::Save::open()
{
    target = replaceLink ? fileName : finalTarget(fileName);
    if (ZK4File_existsButNotRegular(target)) {
        outcome = FileSaveResult::failedFor(ZK4File_notRegularMessage(fileName), ZK4File_notRegularCause());
        return false;
    }
    const DWORD attributes = GetFileAttributesW(nativePath(target).c_str());
    targetExists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!targetExists && GetLastError() != ERROR_FILE_NOT_FOUND)
        return fail(GetLastError());

    // Beside the target, so that the replace stays on one volume. No other program may open it until it is
    // complete.
    for (int attempt = 0;; ++attempt) {
        temporaryName =
            target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const HANDLE handle = CreateFileW(nativePath(temporaryName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temporaryHandle = handle;
            outcome = FileSaveResult::success();
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS || attempt == 100)
            return fail(error);
    }
}

bool SafeFileWriter::Save::commit(const QByteArray& contents)
{
    DWORD error = 0;
    if (!writeAll(temporaryHandle, contents, error) || !FlushFileBuffers(temporaryHandle)) {
        if (!error)
            error = GetLastError();
        removeTemporaryFile();
        return fail(error);
    }
    CloseHandle(temporaryHandle);
    temporaryHandle = nullptr;
    const std::wstring from = nativePath(temporaryName);
    const std::wstring to = nativePath(target);
    // The new file takes the old one's ACLs, attributes and creation time, as if it had been written in place.
    // A target another program holds open without sharing its deletion stays as it was.
    bool replaced =
        targetExists ? ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
                     : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (replaced) {
        outcome = FileSaveResult::success();
        return true;
    }
    error = GetLastError();
    if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        DeleteFileW(from.c_str());
        return fail(error);
    }
    // The old file is gone and the new one still has its temporary name: move it into place, and where even that
    // fails keep it, as it now holds the only copy.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        outcome = FileSaveResult::success();
        return true;
    }
    const QString text = ZK4File_systemMessage(GetLastError());
    const QString kept = QStringLiteral("The new content is in %1.").arg(QDir::toNativeSeparators(temporaryName));
    outcome = FileSaveResult::failedFor(text + QStringLiteral(": ") + QDir::toNativeSeparators(fileName) + u'\n' + kept,
                                        text + QStringLiteral(". ") + kept);
    return false;
}
