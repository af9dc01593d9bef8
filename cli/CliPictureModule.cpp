#include "CliPictureModule.h"

#include <QFileInfo>
#include <QLibrary>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The folder of the program's own file, links resolved. Known before there is an application object to tell it:
// the chart makes its application with the module.
QString programFolder()
{
#ifdef _WIN32
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return QFileInfo(QString::fromStdWString(path)).absolutePath();
#else
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
#endif
}

} // namespace

const CliPictures* zk4cli_loadPictureModule(QString& why)
{
    // Kept loaded to the end: the objects it hands out live as long as the program. Beside the program in the build
    // tree and on Windows, else where the install put it; a failure tells of the last place.
    static QLibrary module;
    static const bool loaded = [] {
        const QString folder = programFolder();
        for (const QString& name : {folder + QStringLiteral("/" ZK4_CLI_PICTURE_MODULE_NAME),
                                    folder + QStringLiteral("/" ZK4_CLI_PICTURE_MODULE)}) {
            module.setFileName(name);
            if (module.load())
                return true;
        }
        return false;
    }();
    using Entry = const CliPictures* (*)();
    const auto entry = loaded ? reinterpret_cast<Entry>(module.resolve("zk4cli_pictureModule")) : nullptr;
    if (!entry) {
        why = QStringLiteral("cannot load the program's picture part: ") + module.errorString();
        return nullptr;
    }
    return entry();
}
