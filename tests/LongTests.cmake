# Read by ctest after the test binary's tests are discovered. A run in parallel ends with its
# longest test, and on a clean clone (CI's) ctest has no timings of its own yet to start the long
# ones first. These run for many seconds (a whole match or road in the window or in the binary, a
# store killed again and again), so each gets about its seconds in the plain build as its cost;
# ctest starts the costliest first. A name that no test has any more is passed over.
set_tests_properties(QuillmereBinaryTest.AShortMatchWithRefusedScoresAndBrokenAdsStillEndsByItself
                     PROPERTIES COST 50)
set_tests_properties(RoadWindowTest.MenuLobbyMatchSettingsSummaryResultsAndBackToTheMenu
                     ReplayCommandTest.AWindowMatchRecordReplaysHeadlessToTheSameTallies
                     PROPERTIES COST 20)
set_tests_properties(CrashSafety.EveryKillLeavesTheLastFlushWholeInEveryStore
                     ReplayCommandTest.EveryMatchFromTheLobbyIsRecordedBesideItsRowAndVerifies
                     PROPERTIES COST 8)
