# The version as the editor shows it (two, two and three digits, "04.00.012"), and the date of this release,
# taken from the newest entry of CHANGELOG.md so that the release notes cannot fall behind the version.
function(zk4_zero_pad out value width)
    string(LENGTH "${value}" length)
    math(EXPR missing "${width} - ${length}")
    set(zeros "")
    if(missing GREATER 0)
        string(REPEAT "0" ${missing} zeros)
    endif()
    set(${out} "${zeros}${value}" PARENT_SCOPE)
endfunction()
zk4_zero_pad(zk4_major "${PROJECT_VERSION_MAJOR}" 2)
zk4_zero_pad(zk4_minor "${PROJECT_VERSION_MINOR}" 2)
zk4_zero_pad(zk4_patch "${PROJECT_VERSION_PATCH}" 3)
set(ZK4_VERSION_DISPLAY "${zk4_major}.${zk4_minor}.${zk4_patch}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md zk4_release REGEX "^## " LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT zk4_release MATCHES "^## ([0-9.]+) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$"
   OR NOT CMAKE_MATCH_1 STREQUAL ZK4_VERSION_DISPLAY)
    message(FATAL_ERROR "CHANGELOG.md: the newest entry must read \"## ${ZK4_VERSION_DISPLAY} - YYYY-MM-DD\", "
                        "found \"${zk4_release}\"")
endif()
set(ZK4_RELEASE_DATE ${CMAKE_MATCH_2})
# The form Debian's changelog and the manual pages use, e.g. "Sun, 20 Dec 2026 00:00:00 +0000".
execute_process(COMMAND date -u -R -d ${ZK4_RELEASE_DATE} OUTPUT_VARIABLE ZK4_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
