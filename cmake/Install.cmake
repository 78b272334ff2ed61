# `cmake --install` lays the game out the standard way under the prefix: the binary in bin/, its
# window module in lib/quillmere/, its sounds in share/quillmere/ (Resources finds them from the
# binary's place), the menu entry, icons, AppStream metadata, manual page, changelog and
# copyright. (The Debian package moves the binary, module and sounds into Debian's places for
# games: cmake/DebianStaging.cmake.)
include(GNUInstallDirs)
set(data "${PROJECT_SOURCE_DIR}/data")

# The package's history and the metadata's newest release must name the version being built.
file(STRINGS "${data}/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quillmere \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog's newest entry is not version ${PROJECT_VERSION}: ${changelog_top}")
endif()
file(READ "${data}/${QUILLMERE_APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metainfo's releases do not list version ${PROJECT_VERSION}")
endif()

# Debian wants the changelog compressed at the highest level, without a timestamp.
set(changelog_gz "${CMAKE_BINARY_DIR}/doc/changelog.gz")
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9n -c '${data}/changelog' > '${changelog_gz}'"
  DEPENDS ${data}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog_gz})

# Installed files are world-readable whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window's module is the game's own, in its private folder (WindowModule finds it from the
# binary's place).
install(TARGETS quillmere_window LIBRARY DESTINATION lib/quillmere PERMISSIONS ${readable})
install(DIRECTORY ${QUILLMERE_ASSETS_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmere
        FILE_PERMISSIONS ${readable})
install(FILES ${data}/${QUILLMERE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        PERMISSIONS ${readable})
install(FILES ${data}/${QUILLMERE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        PERMISSIONS ${readable})
install(DIRECTORY ${QUILLMERE_ICONS_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILE_PERMISSIONS ${readable})
if(QUILLMERE_MANPAGE)
  install(FILES ${QUILLMERE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          PERMISSIONS ${readable})
endif()
install(FILES ${changelog_gz} ${data}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PERMISSIONS ${readable})
