# Brings the desktop's caches up to date after an install or uninstall by hand, so that a double-click on a .cbr
# file opens the editor, and stops trying to once it is gone. (Debian's package tools do this themselves, through
# triggers.) Run at install time, or with cmake -P, with ZK4_DATA_FOLDER the data folder, e.g. /usr/local/share.
function(zk4_update_desktop_cache tool folder)
    find_program(zk4_tool ${tool} NO_CACHE)
    if(zk4_tool)
        execute_process(COMMAND ${zk4_tool} ${folder} RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(WARNING "${tool} ${folder} failed; run it by hand so that the desktop sees the change.")
        endif()
    else()
        message(STATUS "Run `${tool} ${folder}` (it is not installed here) so that the desktop sees the change.")
    endif()
endfunction()

zk4_update_desktop_cache(update-mime-database ${ZK4_DATA_FOLDER}/mime)
zk4_update_desktop_cache(update-desktop-database ${ZK4_DATA_FOLDER}/applications)
