# Installs the game the way Debian lays out games: the program under lib/games, its
# generated resources/ and audio/ trees in one data folder under share/games, and a
# launcher in games/ that runs the program from that folder, since the game reads its
# assets relative to where it runs. CPack makes the Debian package from the same install.
set(GK_PACKAGE_NAME grimmor-krastle)
set(GK_INSTALL_LAUNCHER_DIR games)
set(GK_INSTALL_PROGRAM_DIR lib/games/${GK_PACKAGE_NAME})
set(GK_INSTALL_DATA_DIR share/games/${GK_PACKAGE_NAME})
set(GK_INSTALL_DOC_DIR share/doc/${GK_PACKAGE_NAME})
set(GK_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(GK_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
# The icon sizes of the menus and task bars; the generator draws the icon at the largest.
set(GK_ICON_SIZES 16 22 24 32 48 64 128)

# The package version is the latest entry of the Debian changelog, kept in one place.
file(STRINGS ${GK_PACKAGING_SOURCE}/changelog GK_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT GK_CHANGELOG_TOP MATCHES "^${GK_PACKAGE_NAME} \\(([^-]+)-([^)]+)\\)")
    message(FATAL_ERROR "packaging/changelog does not start with a version line")
endif()
set(GK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(GK_PACKAGE_RELEASE ${CMAKE_MATCH_2})

install(TARGETS grimmor-krastle RUNTIME DESTINATION ${GK_INSTALL_PROGRAM_DIR})
# The font's licence travels inside resources/ beside the font; hidden files are the
# generators' stamps.
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources ${CMAKE_BINARY_DIR}/audio
    DESTINATION ${GK_INSTALL_DATA_DIR}
    PATTERN ".*" EXCLUDE)

# The launcher finds both folders relative to its own, so that an install under a
# DESTDIR or a moved prefix starts the game it came with.
file(RELATIVE_PATH GK_LAUNCHER_TO_PROGRAM
    /${GK_INSTALL_LAUNCHER_DIR} /${GK_INSTALL_PROGRAM_DIR})
file(RELATIVE_PATH GK_LAUNCHER_TO_DATA /${GK_INSTALL_LAUNCHER_DIR} /${GK_INSTALL_DATA_DIR})
configure_file(${GK_PACKAGING_SOURCE}/grimmor-krastle.in
    ${GK_PACKAGING_BUILD}/grimmor-krastle @ONLY)
install(PROGRAMS ${GK_PACKAGING_BUILD}/grimmor-krastle DESTINATION ${GK_INSTALL_LAUNCHER_DIR})

install(FILES ${GK_PACKAGING_SOURCE}/grimmor-krastle.desktop DESTINATION share/applications)

# The icon at each size, scaled from the generated one; -strip and the left-out time
# chunks keep the files the same from build to build.
find_program(GK_CONVERT convert REQUIRED)
set(GK_ICON_SOURCE ${CMAKE_BINARY_DIR}/resources/Imagenes/Menus/icon.png)
set(GK_ICONS)
foreach(size ${GK_ICON_SIZES})
    set(icon ${GK_PACKAGING_BUILD}/icons/${size}x${size}/${GK_PACKAGE_NAME}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GK_PACKAGING_BUILD}/icons/${size}x${size}
        COMMAND ${GK_CONVERT} ${GK_ICON_SOURCE} -resize ${size}x${size} -strip
            -define png:exclude-chunks=date,time ${icon}
        DEPENDS ${GK_ICON_SOURCE}
        COMMENT "Scaling the icon to ${size}x${size}"
        VERBATIM)
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND GK_ICONS ${icon})
endforeach()

# Debian wants the manual page and the changelog compressed, without a time stamp.
find_program(GK_GZIP gzip REQUIRED)
function(gk_compressed source name)
    add_custom_command(
        OUTPUT ${GK_PACKAGING_BUILD}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${GK_PACKAGING_SOURCE}/${source} ${GK_PACKAGING_BUILD}/${name}
        COMMAND ${GK_GZIP} -9nf ${GK_PACKAGING_BUILD}/${name}
        DEPENDS ${GK_PACKAGING_SOURCE}/${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
endfunction()
set(GK_MANUAL ${GK_PACKAGING_BUILD}/grimmor-krastle.6.gz)
set(GK_CHANGELOG ${GK_PACKAGING_BUILD}/changelog.Debian.gz)
gk_compressed(grimmor-krastle.6 grimmor-krastle.6)
gk_compressed(changelog changelog.Debian)
install(FILES ${GK_MANUAL} DESTINATION share/man/man6)
install(FILES ${GK_PACKAGING_SOURCE}/copyright ${GK_CHANGELOG} DESTINATION ${GK_INSTALL_DOC_DIR})
install(FILES ${GK_PACKAGING_SOURCE}/lintian-overrides DESTINATION share/lintian/overrides
    RENAME ${GK_PACKAGE_NAME})

add_custom_target(packaging-files ALL DEPENDS ${GK_ICONS} ${GK_MANUAL} ${GK_CHANGELOG})
add_dependencies(packaging-files assets)

# The Debian package: cpack -G DEB in the build directory (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${GK_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GK_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "Grimmor Krastle developers")
set(CPACK_PACKAGE_CONTACT "Grimmor Krastle developers <maintainers@grimmor-krastle.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-on-one fighting game")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${GK_PACKAGING_SOURCE}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links decide the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
