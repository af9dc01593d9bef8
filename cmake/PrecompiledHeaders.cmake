# Most of the compile time of a file here is spent reading Qt's headers (and GoogleTest's, CLI11's) once more:
# precompiled once per target, they roughly halve the time of a build. A precompiled header is seen by every file
# of its target, so a file that forgets an include still compiles; a build without them (a plain configure, and
# CI's Release build, which compiles every file) keeps such a file failing. Off by default, also because ccache
# does not cache a file compiled against a precompiled header.
option(ZK4_PRECOMPILE_HEADERS "Precompile the Qt, GoogleTest and CLI11 headers of the larger targets" OFF)

# What nearly every file of the libraries includes, directly or through the project's own headers, for each of
# Qt's libraries a target may link: a header of a library the target does not link fails its build.
set(ZK4_PCH_CORE <algorithm> <cstring> <functional> <memory> <string> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList>)
set(ZK4_PCH_GUI ${ZK4_PCH_CORE} <QImage>)
set(ZK4_PCH_WIDGETS ${ZK4_PCH_GUI} <QAction> <QApplication> <QComboBox> <QKeyEvent> <QLabel> <QMenu> <QPainter>
    <QPushButton> <QRadioButton> <QTableWidget> <QWidget>)
set(ZK4_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)

# zk4_precompile_headers(TARGET HEADER...): precompiles the headers for TARGET when the option is on.
function(zk4_precompile_headers target)
    if(ZK4_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()
