/*
 * Checks the local platform through its public calls: the random stream that a match's seed fixes,
 * the hooks for launching, submitting and returning, and the volume limits. Each test builds its
 * own platform, so nothing carries over between them. Seeding with beginMatch rewinds the stream,
 * which is why the tests compare whole runs of draws taken right after it. A submitted score
 * reports back from pump, not from submitScore.
 */
#include "tournament/local/LocalPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace tournament {
namespace {

// Each call moves the platform's stream on by count values, so two calls in a row return different
// stretches unless beginMatch comes between them.
std::vector<float> draw(LocalPlatform& platform, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(platform.randomValue());
    return values;
}

TEST(LocalPlatform, SameSeedReplaysTheSameMatch) {
    LocalPlatform first, second;
    first.beginMatch(20240611);
    second.beginMatch(20240611);
    EXPECT_EQ(draw(first, 1000), draw(second, 1000));
}

TEST(LocalPlatform, RestartingOnASeedRewindsTheStream) {
    LocalPlatform platform;
    platform.beginMatch(5);
    const std::vector<float> once = draw(platform, 50);
    platform.beginMatch(5);
    EXPECT_EQ(draw(platform, 50), once);
}

TEST(LocalPlatform, EachFreshMatchGetsItsOwnSeedAndStream) {
    LocalPlatform platform;
    const uint64_t a = platform.beginMatch();
    EXPECT_EQ(platform.seed(), a);
    const std::vector<float> first = draw(platform, 20);
    const uint64_t b = platform.beginMatch();
    // Both seeds are held in locals because seed() reports just the latest match.
    EXPECT_NE(a, b);
    EXPECT_EQ(platform.seed(), b);
    EXPECT_NE(draw(platform, 20), first);
}

TEST(LocalPlatform, MatchValuesStayInsideZeroToOneExcluded) {
    LocalPlatform platform;
    platform.beginMatch(99);
    for (float value : draw(platform, 10000)) {
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(LocalPlatform, DrawsOutsideAMatchDoNotDisturbTheNextMatch) {
    LocalPlatform reference;
    reference.beginMatch(3);
    const std::vector<float> expected = draw(reference, 10);

    LocalPlatform platform;
    // These seven values are thrown away: if they shifted the seeded stream, the comparison below
    // would start at the wrong value.
    draw(platform, 7);
    platform.beginMatch(3);
    EXPECT_EQ(draw(platform, 10), expected);
}

TEST(LocalPlatform, LaunchWithoutALobbyLogsAndOpensNothing) {
    engine::CaptureLog log;
    LocalPlatform platform;
    platform.launch();
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "The platform's manager is missing; the lobby cannot open."));

    int opened = 0;
    platform.setOnLaunch([&] { ++opened; });
    // Drops the error from the first launch, so the empty log below speaks for the second launch
    // alone.
    log.clear();
    platform.launch();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LocalPlatform, DefaultsToPracticeAtDifficultyOne) {
    LocalPlatform platform;
    const engine::MatchInfo match = platform.currentMatch();
    EXPECT_TRUE(match.isPractice());
    EXPECT_EQ(match.gameParams.at("difficult"), "1");
}

TEST(LocalPlatform, SubmitSucceedsOnPumpAndLandsInTheLedgerWithItsSeed) {
    LocalPlatform platform;
    std::vector<std::string> stored;
    platform.setOnScoreSubmitted([&](const SubmittedScore& s) { stored.push_back(s.scoreText); });
    platform.beginMatch(42);
    int successes = 0, failures = 0;
    platform.submitScore(
        "1250", [&] { ++successes; }, [&](std::string) { ++failures; });
    EXPECT_EQ(successes, 0) << "the callback ran inside submitScore";
    platform.pump();
    // The second pump shows that a delivered result is not delivered again: successes stays at 1.
    platform.pump();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(platform.ledger().size(), 1u);
    EXPECT_EQ(platform.ledger()[0].scoreText, "1250");
    EXPECT_EQ(platform.ledger()[0].seed, 42u);
    EXPECT_EQ(stored, std::vector<std::string>{"1250"});
}

TEST(LocalPlatform, WithoutAMatchBegunEachSubmissionIsARowOfItsOwn) {
    LocalPlatform platform;
    platform.submitScore("100", {}, {});
    platform.submitScore("200", {}, {});
    // Read without a pump, so the rows must already be there when submitScore returns, in the
    // order submitted. The empty callbacks must be accepted too.
    const std::vector<LedgerRow> rows = platform.matchLedger().all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].score, "100");
    EXPECT_EQ(rows[1].score, "200");
}

TEST(LocalPlatform, ReturnEndsTheMatchAndRunsTheHook) {
    LocalPlatform platform;
    int returned = 0;
    platform.setOnReturn([&] { ++returned; });
    platform.beginMatch(1);
    platform.returnToPlatform();
    EXPECT_FALSE(platform.inMatch());
    EXPECT_EQ(returned, 1);
}

TEST(LocalPlatform, VolumesAreKeptInsideZeroToOne) {
    LocalPlatform platform;
    platform.setMusicVolume(0.25f);
    // Out of range values are clamped, not refused: 3.0 becomes 1.0, and -1.0 below becomes 0.0.
    // Exact comparison works because 0.25 has an exact float form.
    platform.setSfxVolume(3.0f);
    EXPECT_EQ(platform.getMusicVolume(), 0.25f);
    EXPECT_EQ(platform.getSfxVolume(), 1.0f);
    platform.setMusicVolume(-1.0f);
    EXPECT_EQ(platform.getMusicVolume(), 0.0f);
}

}  // namespace
}  // namespace tournament
