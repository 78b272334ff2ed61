# The Debian package, made by CPack from the install rules (scripts/package runs it). Runtime
# dependencies come from the binary's libraries (dpkg-shlibdeps); the one listed by hand is the
# font the game draws its text with, which no library link reveals.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Quillmere developers")
set(CPACK_PACKAGE_CONTACT "Quillmere developers <dev@quillmere.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "75-ball bingo played as timed skill matches")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links (the rating page) open through xdg-open; without it the game says so and copies the link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake")
set(CPACK_QUILLMERE_STRIP "${CMAKE_STRIP}")  # for the staging step
# The long description under the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillmere is a game of 75-ball bingo played as a two-minute match on one
five-by-five card. A ball is called every three seconds: tap the called
numbers, claim completed lines with the bingo button and fill a power-up
meter for a free daub, a bonus daub or fifteen more seconds. An animated
summary tallies the score and keeps the best of the day and of all time.

Every match is dealt from a seed, so a match can be replayed and checked
ball for ball; the game also plays matches headless for scripts and bots.")
include(CPack)
