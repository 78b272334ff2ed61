#include "app/SimulateCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace quill {
namespace {

TEST(SimulateCommand, TheSameSeedAndBotReplayTheSameMatch) {
    qm::CaptureLog log;
    const auto a = simulateMatch({.seed = 5, .difficulty = 1, .bot = "sloppy"});
    const auto b = simulateMatch({.seed = 5, .difficulty = 1, .bot = "sloppy"});
    // Comparing the dumped text covers every field of the report at once, so a value that varied
    // between runs, such as a clock reading, would fail here.
    EXPECT_EQ(a.dump(), b.dump());
}

TEST(SimulateCommand, AMatchRunsFromTheCountdownToTheSummaryAtEverySpeed) {
    qm::CaptureLog log;
    // Game time runs faster at higher difficulty, the clock does not: more balls, same length.
    const int ballsAt[] = {40, 48, 56, 68};
    for (int difficulty = 0; difficulty <= 3; ++difficulty) {
        const auto r = simulateMatch({.seed = 11, .difficulty = difficulty, .bot = "careful"});
        EXPECT_TRUE(r["ended"].get<bool>()) << difficulty;
        EXPECT_NEAR(r["balls_called"].get<int>(), ballsAt[difficulty], 1) << difficulty;
        // The countdown (on game time), 120 s of clock, the time-up animation and the summary's
        // tally (about 7 s) before the bot presses its button.
        const double seconds = r["frames"].get<double>() / 60;
        EXPECT_GT(seconds, 128) << difficulty;
        EXPECT_LT(seconds, 138) << difficulty;
        EXPECT_EQ(r["claims_bad"], 0) << difficulty;
        EXPECT_EQ(r["penalties"], 0) << difficulty;
        EXPECT_EQ(r["finalscore"], r["score"]) << "every pop-up landed";
        EXPECT_EQ(r["gamescore"].get<int>() + r["bingoscore"].get<int>(), r["score"].get<int>());
    }
    const auto sloppy = simulateMatch({.seed = 11, .bot = "sloppy"});
    EXPECT_GT(sloppy["wrong_taps"].get<int>(), 0);
    EXPECT_LT(sloppy["penalties"].get<int>(), 0);
}

}  // namespace
}  // namespace quill
