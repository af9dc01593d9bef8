# The icon and version information Windows shows for a program, from the project's version and the application
# icon's pictures. Nothing elsewhere.
find_package(Python3 COMPONENTS Interpreter)
function(zk4_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(sizes 16 32 48 64 128 256)
    list(TRANSFORM sizes REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/resources/icon-\\1.png" OUTPUT_VARIABLE pictures)
    set(icon ${PROJECT_BINARY_DIR}/packaging/windows/zk4tabulo.ico)
    if(NOT TARGET zk4_windows_icon)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py ${icon} ${pictures}
            DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py ${pictures}
            VERBATIM)
        add_custom_target(zk4_windows_icon DEPENDS ${icon})
    endif()
    set(ZK4_RC_NAME ${target})
    set(ZK4_RC_DESCRIPTION "${description}")
    set(ZK4_RC_ICON "1 ICON \"${icon}\"")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zk4tabulo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES OBJECT_DEPENDS ${icon})
    add_dependencies(${target} zk4_windows_icon)
endfunction()
