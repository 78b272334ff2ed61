# The game for the web, configured by scripts/web with Debian's emscripten (emcmake) against the
# libraries scripts/web-deps built into QUILLMERE_WEB_DEPS. The same sources as the desktop's,
# less what a browser has not: dlopen (the window module), fork (worker batches), D-Bus,
# OpenSSL, a thread that opens the sound device, a loop that sleeps between frames; their
# stand-ins are src/platform/web/ (the engine's), src/tournament/local/web/ (the local
# platform's) and src/app/web/ (the command line's). Compiled once into one library, linked twice:
#   quillmere.js (.wasm, .data): the game of the page web/index.html, its sounds and fonts packed in;
#   quillmere-node.js (.wasm): the headless commands under node, on the host's files (tests).

set(QUILLMERE_WEB_DEPS "" CACHE PATH "The web's libraries: the prefix scripts/web-deps printed")
if(NOT EXISTS "${QUILLMERE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "QUILLMERE_WEB_DEPS (${QUILLMERE_WEB_DEPS}) is no complete scripts/web-deps "
                      "prefix: build with scripts/web")
endif()
set(web_deps "${QUILLMERE_WEB_DEPS}")
# tweeny is headers only; scripts/web-deps links the host's copy into the prefix.
if(NOT EXISTS "${web_deps}/include/tweeny/easing.h")
  message(FATAL_ERROR "tweeny's headers are missing from ${web_deps}/include: install "
                      "libtweeny-dev and run scripts/web again")
endif()
# emcc's JavaScript optimizer needs Debian's node-acorn, which a node from elsewhere (such as
# nodesource's) does not look for in Debian's folder.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS src/*.cpp)
set(desktop_only
  src/app/main.cpp
  src/app/commands/PlatformSimulation.cpp
  src/app/StopSignals.cpp
  src/app/batch/WorkerBatch.cpp
  src/app/commands/ServerPlay.cpp
  src/app/replay/TournamentKeeper.cpp
  src/platform/audio/DeferredAudioBackend.cpp
  src/platform/backend/WindowModule.cpp
  src/platform/backend/sdl/SdlAudioOpening.cpp
  src/platform/backend/sdl/SdlFrameLoop.cpp
  src/platform/backend/sdl/SdlRumbleHaptics.cpp
  src/platform/backend/sdl/SdlShare.cpp
  src/platform/backend/sdl/SdlUrlOpener.cpp
  src/platform/backend/sdl/SdlWindowBackend.cpp
  src/platform/crypto/OpensslSha256.cpp
  src/platform/services/DbusNotifier.cpp
  src/tournament/local/RunIdentity.cpp
  src/platform/services/XdgUrlOpener.cpp)
list(TRANSFORM desktop_only PREPEND "${PROJECT_SOURCE_DIR}/")
list(REMOVE_ITEM web_sources ${desktop_only})
# The tournament platform's server, client and shared model are built on the desktop's
# cpp-httplib and OpenSSL; its local stand-in (src/tournament/local/) is the web's platform.
list(FILTER web_sources EXCLUDE REGEX "/src/(tournament/(client/|server/|[^/]+\\.cpp$)|app/web/main\\.cpp)")

# Everything but main(): the engine with its SDL backend linked in, the game, the commands.
add_library(quillmere_app STATIC ${web_sources})
# Only the engine's own files may include its internals (the headers in a detail/ folder).
set(web_engine_sources ${web_sources})
list(FILTER web_engine_sources INCLUDE REGEX "/src/platform/")
set_property(SOURCE ${web_engine_sources} APPEND PROPERTY COMPILE_DEFINITIONS
             QUILLMERE_ENGINE_INTERNALS)
target_include_directories(quillmere_app PUBLIC src)
# SDL2's own headers before the SDL 1 headers emscripten carries.
target_include_directories(quillmere_app SYSTEM BEFORE PUBLIC "${web_deps}/include/SDL2"
                                                              "${web_deps}/include")
# The engine reports a broken invariant by throwing and catches it at each callback: C++
# exceptions must work, which emscripten 3.1.6 does through JavaScript (no wasm exceptions in
# its prebuilt libraries).
target_compile_options(quillmere_app PUBLIC -fexceptions)
# Its clang takes C++20 coroutines against <experimental/coroutine> (platform/time/Coroutine.h)
# and says so on every routine.
target_compile_options(quillmere_app PUBLIC -Wno-deprecated-experimental-coroutine)
target_link_options(quillmere_app PUBLIC -fexceptions -sALLOW_MEMORY_GROWTH=1)
foreach(lib SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype box2d sqlite3 nettle)
  target_link_libraries(quillmere_app PUBLIC "${web_deps}/lib/lib${lib}.a")
endforeach()
include(cmake/BuildSettings.cmake)
quillmere_build_settings(quillmere_app PUBLIC)

# The page. Its files are where the desktop looks for them: the sounds in "assets" beside the
# working folder (/), the fonts at the system's paths.
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
              /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page itself is web/index.html, which loads quillmere.js.
add_executable(quillmere src/app/web/main.cpp)
target_link_libraries(quillmere PRIVATE quillmere_app)
# SDL2's sound code calls two of emscripten's JavaScript helpers that only emscripten's own SDL
# port asks for; without them the first tap, which opens the sound device, throws and stops the
# page's frames. Named in a file, since a "$" does not survive the build tool's quoting.
# The browser's services and storage (src/platform/web/*.js) run ahead of the game.
set(web_page_scripts "${PROJECT_SOURCE_DIR}/src/platform/web/BrowserServices.js"
                     "${PROJECT_SOURCE_DIR}/src/platform/web/BrowserStorage.js")
set(web_page_flags -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebSdlFunctions.json"
    "--preload-file=${CMAKE_BINARY_DIR}/assets@/assets")
foreach(script ${web_page_scripts})
  list(APPEND web_page_flags "--pre-js=${script}")
endforeach()
set_property(TARGET quillmere APPEND PROPERTY LINK_DEPENDS ${web_page_scripts})
foreach(font ${web_fonts})
  list(APPEND web_page_flags "--preload-file=${font}@${font}")
endforeach()
target_link_options(quillmere PRIVATE ${web_page_flags})

# The headless commands under node, reading and writing the host's files as the desktop does;
# its exit code is the command's.
add_executable(quillmere_node src/app/web/main.cpp)
target_link_libraries(quillmere_node PRIVATE quillmere_app)
set_target_properties(quillmere_node PROPERTIES OUTPUT_NAME quillmere-node)
# Compiled at start, not fetched: node 20 has a fetch() that emscripten 3.1.6 takes for a
# browser's and hands a file path ("Failed to parse URL").
set(web_node_flags -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
target_link_options(quillmere_node PRIVATE ${web_node_flags})

# The page's icons, painted by the desktop's icon painter (under node).
add_executable(icongen tools/icongen/icongen.cpp)
target_link_libraries(icongen PRIVATE quillmere_app)
set(web_icon_sizes 32 180 192 512)
set(web_icons_out "${CMAKE_BINARY_DIR}/icons")
set(web_icons)
foreach(size ${web_icon_sizes})
  list(APPEND web_icons "${web_icons_out}/${size}x${size}/apps/quillmere.png")
endforeach()
add_custom_command(OUTPUT ${web_icons}
  COMMAND icongen "${web_icons_out}" quillmere ${web_icon_sizes}
  DEPENDS icongen
  COMMENT "Painting the page's icons"
  VERBATIM)

# The site: the page's folder (web/), the game's files and the icons, in QUILLMERE_WEB_SITE;
# then the service worker learns every file's digest (cmake/WebSite.cmake).
set(QUILLMERE_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is put together")
set(web_icon_copies)
foreach(size ${web_icon_sizes})
  list(APPEND web_icon_copies COMMAND ${CMAKE_COMMAND} -E copy
       "${web_icons_out}/${size}x${size}/apps/quillmere.png"
       "${QUILLMERE_WEB_SITE}/icons/quillmere-${size}.png")
endforeach()
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${QUILLMERE_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/web" "${QUILLMERE_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:quillmere>/quillmere.js"
          "$<TARGET_FILE_DIR:quillmere>/quillmere.wasm" "$<TARGET_FILE_DIR:quillmere>/quillmere.data"
          "${QUILLMERE_WEB_SITE}"
  ${web_icon_copies}
  COMMAND ${CMAKE_COMMAND} -DSITE=${QUILLMERE_WEB_SITE} -P "${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake"
  DEPENDS quillmere ${web_icons} "${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake"
  COMMENT "Putting the site together in ${QUILLMERE_WEB_SITE}"
  VERBATIM)

include(cmake/Assets.cmake)
# The sound generator and the icon painter run under node at build time, writing into the build
# folder.
target_link_options(sfxgen PRIVATE ${web_node_flags})
target_link_options(icongen PRIVATE ${web_node_flags})
include(cmake/Version.cmake)

enable_testing()
# The web build plays the same matches as the desktop's, byte for byte (QUILLMERE_NATIVE_BINARY:
# the desktop build's quillmere to compare with), and its page shows the menu in headless
# Chromium (when there is one).
set(QUILLMERE_NATIVE_BINARY "" CACHE FILEPATH "The desktop build's quillmere, for the tests")
if(QUILLMERE_NATIVE_BINARY)
  add_test(NAME WebMatchesNative
           COMMAND "${PROJECT_SOURCE_DIR}/tests/web/same_matches.sh" "${QUILLMERE_NATIVE_BINARY}"
                   "${CMAKE_CROSSCOMPILING_EMULATOR}" "$<TARGET_FILE:quillmere_node>"
                   "${PROJECT_SOURCE_DIR}/tests/support/golden")
endif()
find_program(CHROMIUM chromium)
if(CHROMIUM)
  add_test(NAME WebPageShowsTheMenu
           COMMAND "${PROJECT_SOURCE_DIR}/tests/web/page_shows_menu.sh" "${CHROMIUM}"
                   "${QUILLMERE_WEB_SITE}" "${CMAKE_BINARY_DIR}/page-shots")
  # The whole road played by touch on a phone's screen and by mouse on a desktop's, driven
  # through Chromium's DevTools protocol (tools/web/cdp.py); its screenshots stay in road-shots/.
  add_test(NAME WebRoadInChromium
           COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tests/web/road.py" "${CHROMIUM}"
                   "${QUILLMERE_WEB_SITE}" "${CMAKE_BINARY_DIR}/road-shots")
  set_tests_properties(WebRoadInChromium PROPERTIES TIMEOUT 1200)
endif()
# A match played in the page replays on the desktop, and the ledger the page exports (before and
# after a reload) passes the desktop's verify.
if(CHROMIUM AND QUILLMERE_NATIVE_BINARY)
  add_test(NAME WebPageRecordsReplay
           COMMAND python3 "${PROJECT_SOURCE_DIR}/tests/web/page_records_replay.py" "${CHROMIUM}"
                   "${QUILLMERE_WEB_SITE}" "${QUILLMERE_NATIVE_BINARY}"
                   "${CMAKE_BINARY_DIR}/page-shots/records")
endif()
