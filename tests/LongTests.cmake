# Read by ctest after the test binaries' tests are discovered. A run in parallel ends with its
# longest test, and on a clean clone (CI's) ctest has no timings of its own yet to start the long
# ones first. These run for many seconds (a store killed again and again, a whole match or road in
# the window or in the binary, two processes playing on one store), so each gets about its seconds
# in the plain build on CI's two cores as its cost; ctest starts the costliest first. A name that
# no test has any more is passed over.
set_tests_properties(CrashSafety.EveryKillLeavesTheLastFlushWholeInEveryStore PROPERTIES COST 130)
set_tests_properties(QuillmereBinaryTest.AShortMatchWithRefusedScoresAndBrokenAdsStillEndsByItself
                     PROPERTIES COST 50)
set_tests_properties(RoadWindowTest.MenuLobbyMatchSettingsSummaryResultsAndBackToTheMenu
                     ReplayCommandTest.AWindowMatchRecordReplaysHeadlessToTheSameTallies
                     PROPERTIES COST 20)
set_tests_properties(TwoProcessPlayTest.NoRowBestOrCountIsLostWhenProcessesPlayAtOnce
                     PROPERTIES COST 15)
set_tests_properties(ReplayCommandTest.EveryMatchFromTheLobbyIsRecordedBesideItsRowAndVerifies
                     PROPERTIES COST 9)
set_tests_properties(ServerWindowTest.TheRoadEntersATournamentPlaysItsSeedAndItsRecordVerifies
                     PROPERTIES COST 50)
