# Script mode: the manual page, made by help2man from the game's own --help and --version, with
# each command's --help as the COMMANDS section and data/quillmere.h2m's sections after it.
#   -DQUILLMERE=binary -DHELP2MAN=help2man -DGZIP=gzip -DINCLUDE=quillmere.h2m -DOUT=quillmere.6.gz
get_filename_component(work "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${work}")

set(commands "[COMMANDS]\n")
foreach(command play draws simulate)
  execute_process(COMMAND "${QUILLMERE}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "quillmere ${command} --help failed (${rc})")
  endif()
  # The first line is the command's summary; the rest is printed as it stands.
  # (CMake's REGEX REPLACE matches "^" again after every match, hence FIND and SUBSTRING.)
  string(FIND "${help}" "\n" eol)
  string(SUBSTRING "${help}" 0 ${eol} summary)
  math(EXPR eol "${eol} + 1")
  string(SUBSTRING "${help}" ${eol} -1 rest)
  string(STRIP "${summary}" summary)
  # Backslashes print as themselves; lines opening with "[", "." or "'" would read as
  # sections or requests, so they are escaped.
  string(REPLACE "\\" "\\\\" rest "${rest}")
  string(REGEX REPLACE "\n([[.'])" "\n\\\\&\\1" rest "\n${rest}")
  string(SUBSTRING "${rest}" 1 -1 rest)
  if(command STREQUAL "play")
    # The window's options are the ones above.
    string(APPEND commands ".TP\n.B ${command}\n${summary}; it takes the options above.\n")
  else()
    string(APPEND commands ".TP\n.B ${command}\n${summary}\n.RS\n.nf\n${rest}.fi\n.RE\n")
  endif()
endforeach()
file(READ "${INCLUDE}" sections)
# help2man takes the page's name from the version line's first word; the revision stays out of
# the page's footer, which has room for a name and a version only.
execute_process(COMMAND "${QUILLMERE}" --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^Quillmere ([^ ]+).*" "quillmere \\1" version "${version}")
file(WRITE "${work}/quillmere-sections.h2m" "${commands}\n${sections}")

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section 6 --version-string "${version}"
          --name "75-ball bingo, played against the clock"
          --include "${work}/quillmere-sections.h2m" --output "${work}/quillmere.6" "${QUILLMERE}"
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "help2man failed (${rc})")
endif()
# Debian wants manual pages compressed at the highest level, without a timestamp.
execute_process(COMMAND "${GZIP}" -9nf "${work}/quillmere.6" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "gzip failed (${rc})")
endif()
