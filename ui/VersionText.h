#pragma once

#include "Library.h"

#include <QString>

// "Version " and the program version, as the menu bar and the About box show it.
inline QString versionText()
{
    return QStringLiteral("Version ") + QLatin1String(ZK4_VERSION);
}
