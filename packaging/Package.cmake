# The Debian package, made by CPack from the install rules: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package does both).

set(ZK4_MAINTAINER "The ZK4 Tabulo developers <zk4tabulo@users.noreply.github.com>")

# Debian wants the package's own changelog and copyright beside its documentation. The changelog entry
# carries the items of the newest CHANGELOG.md entry, bullets turned into Debian's asterisks.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md zk4_changelog_lines ENCODING UTF-8)
set(ZK4_CHANGES "")
set(zk4_in_release FALSE)
foreach(line IN LISTS zk4_changelog_lines)
    if(line MATCHES "^## ")
        if(zk4_in_release)
            break()
        endif()
        set(zk4_in_release TRUE)
    elseif(zk4_in_release AND line MATCHES "^- (.*)")
        string(APPEND ZK4_CHANGES "  * ${CMAKE_MATCH_1}\n")
    elseif(zk4_in_release AND line MATCHES "^  +(.*)")
        string(APPEND ZK4_CHANGES "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
string(REPLACE "`" "" ZK4_CHANGES "${ZK4_CHANGES}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
    COMMAND ${ZK4_GZIP} -9 -n -c changelog > changelog.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(zk4_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zk4tabulo)
set(CPACK_PACKAGE_VERSION ${ZK4_VERSION_DISPLAY})
set(CPACK_PACKAGE_CONTACT ${ZK4_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of ZK4 fryer controller menu files")
set(CPACK_PACKAGE_DESCRIPTION
    "ZK4 Tabulo edits the menu library of a ZK4 fryer controller: 40 products with
names in ten languages, cook temperature and time, sensitivity, shake and hold
times, pictures, and up to seven menu groups. It reads and writes the library
as a .cbr menu file, byte for byte the file the controller reads.

The package also holds zk4tabulo-cli, which creates, verifies and dumps menu
files from scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries come from dpkg-shlibdeps; the fonts are those the editor and the chart lay out names in: Liberation
# Sans for the controller's "Arial" and "Tahoma", IPA Gothic for kana and ideographs and Nanum Gothic for Hangul (their
# lines fit two to a name box), Droid Sans Fallback for the rarer ideographs that neither has. Together 55 MB where
# Noto CJK alone is 91 MB, and they lack 439 of the 39600 characters a name may hold where Noto CJK lacks 194: old
# Hangul jamo, which the controller cannot compose anyway, and twenty ideographs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-ipafont-gothic, fonts-nanum, fonts-droid-fallback")
include(CPack)
