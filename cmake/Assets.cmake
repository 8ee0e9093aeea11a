# The game reads its assets relative to the directory it runs from: the build
# directory holds resources/ and audio/ beside the executable.
set(GK_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(GK_FONT_TARGET ${CMAKE_BINARY_DIR}/resources/Fuente/grimmorKrastle1.ttf)
add_custom_command(
    OUTPUT ${GK_FONT_TARGET}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources/Fuente
    COMMAND ${CMAKE_COMMAND} -E copy ${GK_FONT_SOURCE} ${GK_FONT_TARGET}
    DEPENDS ${GK_FONT_SOURCE}
    COMMENT "Placing the game font")
add_custom_target(assets ALL DEPENDS ${GK_FONT_TARGET})
add_dependencies(grimmor-krastle assets)
