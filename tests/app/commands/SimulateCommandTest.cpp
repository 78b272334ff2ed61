#include "app/commands/SimulateCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/replay/HeadlessMatch.h"
#include "card/BingoCardView.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "record/MatchRecord.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

TEST(SimulateCommand, TheSameSeedAndBotReplayTheSameMatch) {
    engine::CaptureLog log;
    const auto a = simulateMatch({.seed = 5, .difficulty = 1, .bot = "sloppy"});
    const auto b = simulateMatch({.seed = 5, .difficulty = 1, .bot = "sloppy"});
    EXPECT_EQ(a.dump(), b.dump());
}

TEST(SimulateCommand, AMatchRunsFromTheCountdownToTheSummaryAtEverySpeed) {
    engine::CaptureLog log;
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
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    const auto sloppy = simulateMatch({.seed = 11, .bot = "sloppy"});
    EXPECT_GT(sloppy["wrong_taps"].get<int>(), 0);
    EXPECT_LT(sloppy["penalties"].get<int>(), 0);
}

// Seed 50's careful bot presses BINGO! thirteen times while it claims nothing: the button is
// hidden under the free daub's panel or the card has stopped at time-out. Those presses are no
// bad claims; a press on a card with no line is one, penalty taken or not.
TEST(SimulateCommand, ClaimsBadCountsTheBadClaimsAndClaimsVoidThePressesThatClaimedNothing) {
    engine::CaptureLog log;
    MatchRecord record;
    const auto played = simulateMatch({.seed = 50, .bot = "careful"}, &record);
    EXPECT_EQ(played["claims_bad"], 0);
    EXPECT_EQ(played["claims_void"], 13);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Bad Bingo"), 0);

    // The same match with one more press, with the bot's first mark (after the tutorial's close):
    // the card has no line yet.
    engine::Vec2 bingo{};
    {
        HeadlessMatch match({.seed = 50}, {}, {.beforeBuild = [](engine::Engine& engine) {
                                engine.prefs().setInt("gameplayed", 1);
                            }});
        match.playToEnd(120);
        const BingoCardView* card = match.engine().scene().findObjectOfType<BingoCardView>();
        ASSERT_NE(card, nullptr);
        bingo = card->_bingoButton->object().get<engine::RectTransform>()->worldCenter();
    }
    ASSERT_GT(record.input.events().size(), 2u);
    const std::uint32_t firstMark = record.input.events()[1].frame;
    MatchRecord pressed = record;
    pressed.input = {};
    for (double t : record.input.frameTimes())
        pressed.input.beginFrame(t);
    bool added = false;
    for (const engine::TapeEvent& e : record.input.events()) {
        if (!added && e.frame >= firstMark) {
            pressed.input.addEvent(
                {.kind = engine::TapeEvent::Kind::Click, .frame = firstMark, .point = bingo});
            added = true;
        }
        pressed.input.addEvent(e);
    }
    ASSERT_TRUE(added);
    log.clear();
    const auto replayed = simulateMatch({.replay = &pressed});
    EXPECT_EQ(replayed["claims_bad"], 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Bad Bingo"), 1);
}

TEST(SimulateCommand, AFailedSubmissionIsRetriedUntilTheLedgerHasTheFinalScore) {
    engine::CaptureLog log;
    const auto r = simulateMatch({.seed = 3, .bot = "fast", .submitFailures = 2});
    ASSERT_TRUE(r["ended"].get<bool>());
    const std::string score = std::to_string(r["finalscore"].get<int>());
    ASSERT_EQ(r["submitted"].size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r["submitted"][i]["score"], score) << i;
    EXPECT_EQ(r["submitted"][0]["outcome"].get<std::string>().rfind("failed: ", 0), 0u);
    EXPECT_EQ(r["submitted"][2]["outcome"], "accepted");
    EXPECT_FALSE(r["ad_shown"].get<bool>());  // paid entry unless told
}

// Four practice matches in a row on one preferences file: counters and bests carry over, the
// third summary shows the interstitial, and the ledger holds every final score.
TEST(SimulateCommand, FourPracticeMatchesShareTheirPreferencesAndLedger) {
    engine::CaptureLog log;
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("quillmere-simulate-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path prefs = folder / "prefs.sqlite3";
    std::vector<int> finals;
    std::vector<bool> ads;
    int best = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const auto r = simulateMatch(
            {.seed = seed, .bot = "fast", .prefsFile = prefs.string(), .practice = true});
        ASSERT_TRUE(r["ended"].get<bool>());
        finals.push_back(r["finalscore"].get<int>());
        ads.push_back(r["ad_shown"].get<bool>());
        best = std::max(best, finals.back());
        EXPECT_EQ(r["best_alltime"], best);
        EXPECT_EQ(r["new_best_alltime"].get<bool>(), best == finals.back() && finals.back() > 0);
        EXPECT_EQ(r["submitted"].size(), 1u);
    }
    EXPECT_EQ(ads, (std::vector<bool>{false, false, true, false}));
    const engine::Prefs stored = engine::Prefs::open(prefs);
    EXPECT_EQ(stored.getInt("ClickCount", 0), 4);
    EXPECT_EQ(stored.getInt("BestScoreAllTime", 0), best);
    const auto rows = tournament::Ledger::open(folder / "platform.sqlite3").all();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].score, std::to_string(finals[i])) << i;
        EXPECT_EQ(rows[i].outcome, "accepted") << i;
        EXPECT_TRUE(rows[i].practice) << i;
        EXPECT_EQ(rows[i].seed, i + 1) << i;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
