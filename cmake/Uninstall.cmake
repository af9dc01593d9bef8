# `cmake --build BUILD --target uninstall`: removes every file the last `cmake --install BUILD` put in place, as
# its install_manifest.txt lists them, then updates the desktop's caches. ZK4_MANIFEST and ZK4_DATA_FOLDER are
# given by the target.
if(NOT EXISTS "${ZK4_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${ZK4_MANIFEST} is written by `cmake --install` of this build.")
endif()
file(STRINGS "${ZK4_MANIFEST}" zk4_installed)
foreach(file IN LISTS zk4_installed)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/DesktopDatabases.cmake)
