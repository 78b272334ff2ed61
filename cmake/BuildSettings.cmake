# The settings a build can be given, for the desktop's build and the web's alike: the ads
# service's identifiers, and (src/shell/BuildSettings.h has their defaults) the store's rating
# host, the application's package identifier and its store page.
set(QUILLMERE_ADS_GAME_ID "5000000" CACHE STRING "The ads service's game identifier")
set(QUILLMERE_ADS_INTERSTITIAL "Interstitial_Android" CACHE STRING "The interstitial placement")
set(QUILLMERE_ADS_REWARDED "Rewarded_Android" CACHE STRING "The rewarded placement")
foreach(setting QUILLMERE_RATING_HOST QUILLMERE_PACKAGE_ID QUILLMERE_STORE_PAGE)
  set(${setting} "" CACHE STRING "Build setting ${setting}; empty: the default")
endforeach()

# Compiles them into `target`, which holds the game's shell (PUBLIC, or INTERFACE: `scope`).
function(quillmere_build_settings target scope)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/shell/adsmanager.cpp PROPERTIES
    COMPILE_DEFINITIONS
    "QUILLMERE_ADS_GAME_ID=\"${QUILLMERE_ADS_GAME_ID}\";QUILLMERE_ADS_INTERSTITIAL=\"${QUILLMERE_ADS_INTERSTITIAL}\";QUILLMERE_ADS_REWARDED=\"${QUILLMERE_ADS_REWARDED}\"")
  foreach(setting QUILLMERE_RATING_HOST QUILLMERE_PACKAGE_ID QUILLMERE_STORE_PAGE)
    if(${setting})
      target_compile_definitions(${target} ${scope} ${setting}="${${setting}}")
    endif()
  endforeach()
endfunction()
