# The game's icon at the hicolor theme's usual sizes, painted at build time from the game's own
# art by tools/icongen into ${CMAKE_BINARY_DIR}/icons/hicolor.
set(QUILLMERE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUILLMERE_ICONS_OUT "${CMAKE_BINARY_DIR}/icons/hicolor")

add_executable(icongen tools/icongen/icongen.cpp)
target_link_libraries(icongen PRIVATE quillmere_game quillmere_sdl)

set(icon_files)
foreach(size ${QUILLMERE_ICON_SIZES})
  list(APPEND icon_files "${QUILLMERE_ICONS_OUT}/${size}x${size}/apps/${QUILLMERE_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND icongen "${QUILLMERE_ICONS_OUT}" ${QUILLMERE_APP_ID} ${QUILLMERE_ICON_SIZES}
  DEPENDS icongen
  COMMENT "Painting the game's icon"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})
