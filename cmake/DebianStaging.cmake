# CPack runs this between installing into its staging folder and making the package.
# Debian keeps a game's binary in /usr/games and its data in /usr/share/games, so the binary and
# the sounds move there; `cmake --install` keeps bin/ and share/quillmere/. Resources finds both
# layouts from the binary's place; the window module goes from lib/quillmere/ to
# /usr/lib/games/quillmere/ the same way, and WindowModule finds either.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin/quillmere")
  message(FATAL_ERROR "No game to move at ${usr}/bin/quillmere")
endif()
file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games" "${usr}/lib/games")
file(RENAME "${usr}/bin/quillmere" "${usr}/games/quillmere")
file(RENAME "${usr}/share/quillmere" "${usr}/share/games/quillmere")
file(RENAME "${usr}/lib/quillmere" "${usr}/lib/games/quillmere")
file(GLOB left "${usr}/bin/*")
if(left)
  message(FATAL_ERROR "More than the game in bin/: ${left}")
endif()
file(REMOVE_RECURSE "${usr}/bin")

# CPack strips the debugging symbols; the compiler's notes go too, as Debian's own tools do.
if(CPACK_QUILLMERE_STRIP)
  foreach(file "${usr}/games/quillmere" "${usr}/lib/games/quillmere/quillmere-window.so")
    execute_process(COMMAND "${CPACK_QUILLMERE_STRIP}" --remove-section=.comment
                            --remove-section=.note "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endforeach()
endif()

# Folders made on the way follow the packager's umask; the package's modes must not.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                           WORLD_EXECUTE)
file(CHMOD "${usr}/games/quillmere"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
