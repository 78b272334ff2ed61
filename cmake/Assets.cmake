# Builds the game's audio into ${CMAKE_BINARY_DIR}/assets, the folder Resources reads at run time:
# sound effects and music from our own synthesizer, ball announcements from espeak-ng when present.

set(QUILLMERE_ASSETS_OUT "${CMAKE_BINARY_DIR}/assets")

add_executable(sfxgen tools/sfxgen/sfxgen.cpp)

set(sfx_files
  Sounds/pop.wav Sounds/wrong.wav Sounds/bingo.wav Sounds/tick.wav Sounds/go.wav
  Sounds/timeup.wav Sounds/fanfare.wav Sounds/click.wav Sounds/star.wav
  Music/loop.wav bgmusic.wav)
list(TRANSFORM sfx_files PREPEND "${QUILLMERE_ASSETS_OUT}/")
add_custom_command(
  OUTPUT ${sfx_files}
  COMMAND sfxgen "${QUILLMERE_ASSETS_OUT}"
  DEPENDS sfxgen
  COMMENT "Synthesizing sound effects and music"
  VERBATIM)
set(asset_files ${sfx_files})

set(announce_script "${PROJECT_SOURCE_DIR}/tools/announce/announce.cmake")
include(${announce_script})
find_program(ESPEAK_NG espeak-ng)
if(ESPEAK_NG)
  quillmere_announcement_files(announcements "${QUILLMERE_ASSETS_OUT}/AudioFiles")
  add_custom_command(
    OUTPUT ${announcements}
    COMMAND ${CMAKE_COMMAND} -DESPEAK=${ESPEAK_NG} -DOUT_DIR=${QUILLMERE_ASSETS_OUT}/AudioFiles
            -P ${announce_script}
    DEPENDS ${announce_script} ${ESPEAK_NG}
    COMMENT "Recording ball announcements with espeak-ng"
    VERBATIM)
  list(APPEND asset_files ${announcements})
else()
  message(NOTICE "espeak-ng not found: ball announcements are skipped (the game plays without them)")
endif()

add_custom_target(assets ALL DEPENDS ${asset_files})
add_dependencies(quillmere assets)

# The test binary is defined after this file is included, so attach to it once the directory is done.
function(quillmere_tests_need_assets)
  if(TARGET quillmere_tests)
    add_dependencies(quillmere_tests assets)
  endif()
endfunction()
cmake_language(DEFER CALL quillmere_tests_need_assets)
