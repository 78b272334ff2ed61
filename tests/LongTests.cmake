# Read by ctest after the test binary's tests are discovered. A run in parallel ends with its
# longest test, and on a clean clone (CI's) ctest has no timings of its own yet to start the long
# ones first, so these, which run for many seconds (each a whole match or road in the window or
# in the binary, or a store killed again and again), are marked as the costly ones.
cmake_policy(PUSH)
cmake_policy(SET CMP0064 NEW)  # if(TEST)
foreach(test
    QuillmereBinaryTest.AShortMatchWithRefusedScoresAndBrokenAdsStillEndsByItself
    CrashSafety.EveryKillLeavesTheLastFlushWholeInEveryStore
    RoadWindowTest.MenuLobbyMatchSettingsSummaryResultsAndBackToTheMenu
    ReplayCommandTest.AWindowMatchRecordReplaysHeadlessToTheSameTallies
    ReplayCommandTest.EveryMatchFromTheLobbyIsRecordedBesideItsRowAndVerifies)
  # A renamed test only loses its head start.
  if(TEST ${test})
    set_tests_properties(${test} PROPERTIES COST 100)
  endif()
endforeach()
cmake_policy(POP)
