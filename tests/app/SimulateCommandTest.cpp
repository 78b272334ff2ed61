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
    EXPECT_EQ(a.dump(), b.dump());
}

TEST(SimulateCommand, AMatchRunsFromTheCountdownToTheSummaryAtEverySpeed) {
    qm::CaptureLog log;
    for (int difficulty = 0; difficulty <= 3; ++difficulty) {
        const auto r = simulateMatch({.seed = 11, .difficulty = difficulty, .bot = "careful"});
        EXPECT_TRUE(r["ended"].get<bool>()) << difficulty;
        // The power-ups pause the clock and add time, and the card may fill before time-out:
        // the match lasts from under two minutes to a few more, never the whole frame budget.
        const double seconds = r["frames"].get<double>() / 60;
        EXPECT_GT(seconds, 60) << difficulty;
        EXPECT_LT(seconds, 400) << difficulty;
        EXPECT_EQ(r["claims_bad"], 0) << difficulty;
        EXPECT_EQ(r["penalties"], 0) << difficulty;
        EXPECT_EQ(r["finalscore"], r["score"]) << "every pop-up landed";
        EXPECT_EQ(r["gamescore"].get<int>() + r["bingoscore"].get<int>(), r["score"].get<int>());
        ASSERT_FALSE(r["powerups"].empty()) << difficulty;
        for (const auto& offer : r["powerups"])
            EXPECT_TRUE(offer["taken"].get<bool>()) << "the bot takes every power-up";
    }
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, qm::LogLevel::Error) << line.text;
    const auto sloppy = simulateMatch({.seed = 11, .bot = "sloppy"});
    EXPECT_GT(sloppy["wrong_taps"].get<int>(), 0);
    EXPECT_LT(sloppy["penalties"].get<int>(), 0);
}

}  // namespace
}  // namespace quill
