# Script mode: writes the build stamp OUT from TEMPLATE with VERSION and the source revision.
# REVISION, when given, wins (a build from a tarball); else git names the commit, with "-dirty"
# for uncommitted changes. configure_file leaves OUT alone when nothing changed, so an unchanged
# tree rebuilds nothing.
if(NOT REVISION)
  execute_process(
    COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE REVISION OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE not_git ERROR_QUIET)
  if(not_git OR NOT REVISION)
    set(REVISION unknown)
  else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" diff --quiet HEAD -- RESULT_VARIABLE dirty
                    ERROR_QUIET)
    if(dirty)
      string(APPEND REVISION "-dirty")
    endif()
  endif()
endif()
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
