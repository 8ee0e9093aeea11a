# The game reads its assets relative to the directory it runs from: the build
# directory holds resources/ and audio/ beside the executable.
# The game font: a heavy, condensed display face from Debian's fonts-aenigma, placed
# unchanged with its licence beside it.
set(GK_FONT_SOURCE /usr/share/fonts/truetype/aenigma/reason.ttf)
set(GK_FONT_LICENCE /usr/share/doc/fonts-aenigma/copyright)
set(GK_FONT_TARGET ${CMAKE_BINARY_DIR}/resources/Fuente/grimmorKrastle1.ttf)
set(GK_FONT_LICENCE_TARGET ${CMAKE_BINARY_DIR}/resources/Fuente/grimmorKrastle1-copyright.txt)
add_custom_command(
    OUTPUT ${GK_FONT_TARGET} ${GK_FONT_LICENCE_TARGET}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources/Fuente
    COMMAND ${CMAKE_COMMAND} -E copy ${GK_FONT_SOURCE} ${GK_FONT_TARGET}
    COMMAND ${CMAKE_COMMAND} -E copy ${GK_FONT_LICENCE} ${GK_FONT_LICENCE_TARGET}
    DEPENDS ${GK_FONT_SOURCE} ${GK_FONT_LICENCE}
    COMMENT "Placing the game font")
add_custom_target(assets ALL DEPENDS ${GK_FONT_TARGET} ${GK_FONT_LICENCE_TARGET})
add_dependencies(grimmor-krastle assets)
