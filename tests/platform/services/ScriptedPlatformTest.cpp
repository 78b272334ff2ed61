/*
 * Tests the scripted platform that other tests play against: it records calls as text, draws
 * random values from a list or a constant, and answers score submissions as scripted.
 * submitScore() only queues its callback and pump() delivers it, so the tests submit, check that
 * nothing has arrived, pump and look again. Failures are scripted before the submissions that use
 * them up.
 */
#include "platform/services/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Each entry is the method's name followed, after a space, by its argument if it has one. Reading
// calls() before the getters is no matter of order here: expected is compared before they run.
TEST(ScriptedPlatform, RecordsTheSummaryCallsInOrder) {
    ScriptedPlatform platform;
    platform.launch();
    platform.setLobbyMusic("bgmusic.wav");
    platform.submitScore(
        "1250", [] {}, [](std::string) {});
    platform.displayResultsWithScore(1250);
    platform.endReplay();
    platform.setMusicVolume(0.5f);
    platform.returnToPlatform();

    const std::vector<std::string> expected = {"launch",           "setLobbyMusic bgmusic.wav",
                                               "submitScore 1250", "displayResultsWithScore 1250",
                                               "endReplay",        "setMusicVolume 0.5",
                                               "returnToPlatform"};
    EXPECT_EQ(platform.calls(), expected);
    EXPECT_EQ(platform.getMusicVolume(), 0.5f);
    EXPECT_EQ(platform.lobbyMusic(), "bgmusic.wav");
}

TEST(ScriptedPlatform, StreamRunsOutWithAnErrorInsteadOfRepeating) {
    ScriptedPlatform platform;
    platform.setStream({0.25f, 0.75f});
    EXPECT_EQ(platform.randomValue(), 0.25f);
    EXPECT_EQ(platform.randomValue(), 0.75f);
    try {
        platform.randomValue();
        // FAIL() returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "a third draw should have thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the scripted match stream ran out");
    }
    // The draw that threw is not counted.
    EXPECT_EQ(platform.valuesUsed(), 2u);
}

TEST(ScriptedPlatform, ConstantStreamNeverRunsOut) {
    ScriptedPlatform platform;
    platform.setConstant(0.5f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(platform.randomValue(), 0.5f);
    EXPECT_EQ(platform.valuesUsed(), 1000u);
}

// A count and a list, not flags, so that a callback delivered twice shows up.
struct Outcome {
    int successes = 0;
    std::vector<std::string> failures;
};

// The callbacks hold outcome by reference, so it must outlive every pump() that may deliver them.
void submit(ScriptedPlatform& platform, Outcome& outcome) {
    platform.submitScore(
        "10", [&outcome] { ++outcome.successes; },
        [&outcome](std::string reason) { outcome.failures.push_back(reason); });
}

TEST(ScriptedPlatform, SubmitCallbackWaitsForPumpAndFiresExactlyOnce) {
    ScriptedPlatform platform;
    Outcome outcome;
    submit(platform, outcome);
    EXPECT_EQ(outcome.successes, 0) << "the callback ran inside submitScore";
    platform.pump();
    EXPECT_EQ(outcome.successes, 1);
    platform.pump();
    EXPECT_EQ(outcome.successes, 1) << "the callback was delivered twice";
    EXPECT_TRUE(outcome.failures.empty());
}

// Three submissions meet two scripted failures: the first gets "network down", the second
// "timeout", and the third, with the script used up, succeeds.
TEST(ScriptedPlatform, ScriptedOutcomesAreUsedInOrderThenSuccess) {
    ScriptedPlatform platform;
    platform.scriptSubmitFailure("network down");
    platform.scriptSubmitFailure("timeout");
    Outcome outcome;
    for (int i = 0; i < 3; ++i)
        submit(platform, outcome);
    platform.pump();
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{"network down", "timeout"}));
    EXPECT_EQ(outcome.successes, 1);
}

TEST(ScriptedPlatform, SubmitFromInsideACallbackWaitsForTheNextPump) {
    // A retry after a failure must not be answered within the same pump.
    ScriptedPlatform platform;
    platform.scriptSubmitFailure("busy");
    int successes = 0;
    platform.submitScore(
        "10", [] {},
        [&](std::string) {
            // Only one failure was scripted, so this retry succeeds and its null failure callback
            // is not needed.
            platform.submitScore(
                "10", [&] { ++successes; }, nullptr);
        });
    platform.pump();
    EXPECT_EQ(successes, 0);
    // The one pending callback is the retry's, queued during the pump that delivered "busy".
    EXPECT_EQ(platform.pendingCallbacks(), 1u);
    platform.pump();
    EXPECT_EQ(successes, 1);
}

TEST(ScriptedPlatform, CurrentMatchReturnsTheScriptedMatch) {
    ScriptedPlatform platform;
    platform.setMatch(MatchInfo{.isCash = true, .gameParams = {{"difficult", "3"}}});
    const MatchInfo match = platform.currentMatch();
    EXPECT_EQ(match.isCash, true);
    EXPECT_EQ(match.gameParams.at("difficult"), "3");
}

}  // namespace
}  // namespace engine
