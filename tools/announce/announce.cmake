# Ball announcements spoken by espeak-ng, one clip per ball: b1.wav ... o75.wav.
# Included, it only defines quillmere_announcement_files(); run with -P, it writes the clips:
#   cmake -DESPEAK=/usr/bin/espeak-ng -DOUT_DIR=<dir> -P announce.cmake

# Lists the 75 clip paths in ball order; the build's OUTPUT list and the writer share it.
function(quillmere_announcement_files out_var dir)
  set(files)
  set(first 1)
  foreach(letter b i n g o)
    math(EXPR last "${first} + 14")
    foreach(number RANGE ${first} ${last})
      list(APPEND files "${dir}/${letter}${number}.wav")
    endforeach()
    math(EXPR first "${last} + 1")
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

if(NOT ESPEAK OR NOT OUT_DIR)
  message(FATAL_ERROR "announce.cmake needs -DESPEAK=<espeak-ng> and -DOUT_DIR=<dir>")
endif()
file(MAKE_DIRECTORY "${OUT_DIR}")
quillmere_announcement_files(clips "${OUT_DIR}")
foreach(clip IN LISTS clips)
  get_filename_component(name "${clip}" NAME_WE)
  string(SUBSTRING "${name}" 0 1 letter)
  string(SUBSTRING "${name}" 1 -1 number)
  string(TOUPPER "${letter}" letter)
  # A caller's cadence: the letter, a beat, then the number, a touch slower and brighter than default.
  execute_process(
    COMMAND "${ESPEAK}" -v en-us -s 135 -p 58 -g 6 -w "${clip}" "${letter}. ${number}"
    RESULT_VARIABLE failed)
  # A broken espeak-ng costs the announcements, never the build: the game plays without them.
  if(failed)
    file(REMOVE "${clip}")
    message(WARNING "espeak-ng failed on ${name} (${failed}): ball announcements are skipped")
    return()
  endif()
endforeach()
