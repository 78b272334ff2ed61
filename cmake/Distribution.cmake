# A desktop game's release: the version stamp, the icons, the manual page, the install rules and
# the Debian package. Included once every target is defined.
set(QUILLMERE_APP_ID org.quillmere.Quillmere)
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
