# The manual page quillmere(6), made at build time from the command line's own help by help2man.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(QUILLMERE_MANPAGE "${CMAKE_BINARY_DIR}/man/quillmere.6.gz")
if(HELP2MAN AND GZIP)
  set(manpage_script "${PROJECT_SOURCE_DIR}/tools/manpage/manpage.cmake")
  add_custom_command(
    OUTPUT ${QUILLMERE_MANPAGE}
    COMMAND ${CMAKE_COMMAND} -DQUILLMERE=$<TARGET_FILE:quillmere> -DHELP2MAN=${HELP2MAN}
            -DGZIP=${GZIP} -DINCLUDE=${PROJECT_SOURCE_DIR}/data/quillmere.h2m
            -DOUT=${QUILLMERE_MANPAGE} -P ${manpage_script}
    DEPENDS quillmere ${manpage_script} ${PROJECT_SOURCE_DIR}/data/quillmere.h2m
    COMMENT "Writing the manual page from quillmere --help"
    VERBATIM)
  add_custom_target(manpage ALL DEPENDS ${QUILLMERE_MANPAGE})
else()
  message(NOTICE "help2man not found: no manual page is built or installed")
  set(QUILLMERE_MANPAGE "")
endif()
