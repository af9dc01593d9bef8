/*
 * Reads a file's identity through a handle opened just for the query and closed again at once; if
 * opening or querying fails, the identity stays unknown.
 */
#include "FileIdentity.h"

#include <QDir>
#include <windows.h>

FileIdentity FileIdentity::of(const QString& fileName)
{
    FileIdentity identity;
    // No access asked for: the file's identity is read even while another program has it open to write.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(fileName).utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(handle, &information);
    // Closed before the result is tested, so that both outcomes release the handle.
    CloseHandle(handle);
    if (!known)
        return identity;
    identity.known = true;
    identity.device = information.dwVolumeSerialNumber;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
    // halves 1 and 2 give 4294967298.
    identity.inode = (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.size = qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    // In 100-nanosecond steps.
    identity.modifiedNanoseconds = qint64((quint64(information.ftLastWriteTime.dwHighDateTime) << 32) |
                                          information.ftLastWriteTime.dwLowDateTime) *
                                   100;
    return identity;
}
