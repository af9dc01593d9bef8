/*
 * Asks Windows for the text of an error code and trims it for use inside a longer message; a code
 * without text becomes "Error" and its number.
 */
#include "SystemMessage_win.h"

#include <windows.h>

QString ZK4File_systemMessage(unsigned long error)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text =
        length ? QString::fromWCharArray(buffer, int(length)).trimmed() : QStringLiteral("Error %1").arg(error);
    // Still null when the lookup failed, which LocalFree accepts.
    LocalFree(buffer);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
