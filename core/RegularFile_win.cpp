#include "RegularFile.h"
#include "SystemMessage_win.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// CON, NUL, COM1 and the like name a device in every folder and with any extension ("nul.cbr"), as do names in
// the device namespace (\\.\…). Opening one reads the console or a serial port; saving over one writes there.
bool isDeviceName(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\")))
        return true;
    QString name = native.mid(native.lastIndexOf(u'\\') + 1);
    // The device is the part before an extension or a stream name, less the spaces Windows drops there.
    name.truncate(std::find_if(name.cbegin(), name.cend(), [](QChar c) { return c == u'.' || c == u':'; }) -
                  name.cbegin());
    while (name.endsWith(u' '))
        name.chop(1);
    static const std::array<QLatin1String, 6> plain = {QLatin1String("CON"),    QLatin1String("PRN"),
                                                       QLatin1String("AUX"),    QLatin1String("NUL"),
                                                       QLatin1String("CONIN$"), QLatin1String("CONOUT$")};
    for (const QLatin1String& device : plain) {
        if (name.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    }
    // COM0 to COM9 and LPT0 to LPT9, and the superscript digits Windows takes for 1 to 3.
    static const QString digits = QStringLiteral("0123456789\u00B9\u00B2\u00B3");
    return name.size() == 4 &&
           (name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ||
            name.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive)) &&
           digits.contains(name.at(3));
}

std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

bool isDiskFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

QString ZK4File_missingMessage(const QString& path)
{
    return ZK4File_systemMessage(ERROR_FILE_NOT_FOUND) + QStringLiteral(": ") +
           QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool ZK4File_existsButNotRegular(const QString& path)
{
    if (isDeviceName(path))
        return true;
    const std::wstring native = nativePath(path);
    if (GetFileAttributesW(native.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // No access asked for: this only looks, and works on a file another program holds open.
    const HANDLE handle = CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool regular = isDiskFile(handle);
    CloseHandle(handle);
    return !regular;
}

Result<RegularFileOpen> ZK4File_openRegularForReading(QFile& file)
{
    const QString path = file.fileName();
    const auto notRegular = [&] {
        return Result<RegularFileOpen>::failedFor(ZK4File_notRegularMessage(path), ZK4File_notRegularCause(),
                                                  RegularFileOpen::NotRegular);
    };
    const auto failed = [](const QString& text) {
        return Result<RegularFileOpen>::failed(text, RegularFileOpen::Failed);
    };
    if (ZK4File_existsButNotRegular(path))
        return notRegular();
    // What is read is what was checked: the handle opened here is the one looked at and then read. Sharing
    // deletion lets a save replace the file meanwhile; no save writes one in place, so no lock is needed.
    const HANDLE handle =
        CreateFileW(nativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(ZK4File_systemMessage(GetLastError()));
    if (!isDiskFile(handle)) {
        CloseHandle(handle);
        return notRegular();
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return failed(ZK4File_systemMessage(ERROR_TOO_MANY_OPEN_FILES));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return failed(file.errorString());
    }
    return Result<RegularFileOpen>::success();
}
