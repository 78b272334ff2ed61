#include "app/commands/ReplayCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "app/commands/VerifyCommand.h"
#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "support/CommandRun.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

using Result = support::CommandResult;

class ReplayCommandTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-replay-" + std::to_string(std::random_device{}()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Result replay(const std::filesystem::path& file) {
        return support::runCommand<ReplayCommand>("replay", {file.string()});
    }

    // The game in the window with `options`, its preferences and ledger in `dir`, recording to
    // `record`; returns the exit status.
    int playInWindow(const std::string& options, const std::filesystem::path& record) {
        const std::string command =
            "SDL_AUDIODRIVER=dummy QUILLMERE_PLATFORM_DB='" + (dir / "platform.sqlite3").string() +
            "' '" + std::string(QUILLMERE_BINARY) + "' " + options + " --prefs '" +
            (dir / "prefs.sqlite3").string() + "' --record '" + record.string() + "' > '" +
            (dir / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    // A simulated match and its record on disk.
    std::filesystem::path recorded(const SimulateOptions& options, std::string* json = nullptr) {
        MatchRecord record;
        const auto result = simulateMatch(options, &record);
        if (json) *json = result.dump();
        const auto file = dir / ("seed" + std::to_string(options.seed) + ".rec");
        MatchRecordFile::save(record, file);
        return file;
    }
};

TEST_F(ReplayCommandTest, AReplayPrintsWhatSimulatePrintedAndAgrees) {
    // The sloppy bot taps wrong numbers and claims; difficulty 2 runs game time faster.
    for (const char* bot : {"sloppy", "fast"}) {
        std::string simulated;
        const auto file = recorded({.seed = 21, .difficulty = 2, .bot = bot}, &simulated);
        const Result r = replay(file);
        EXPECT_EQ(r.code, 0) << bot << ": " << r.err;
        EXPECT_EQ(r.out, simulated + "\n") << bot;
    }
}

TEST_F(ReplayCommandTest, AChangedTapIsADisagreementAndAChangedByteAFormatError) {
    const auto file = recorded({.seed = 8, .bot = "fast"});
    MatchRecord record = MatchRecordFile::load(file);
    ASSERT_GT(record.input.events().size(), 3u);

    // Re-signed after dropping the first tap: a valid record of a match that went otherwise.
    MatchRecord fewer = record;
    fewer.input = {};
    for (double t : record.input.frameTimes())
        fewer.input.beginFrame(t);
    for (std::size_t i = 1; i < record.input.events().size(); ++i)
        fewer.input.addEvent(record.input.events()[i]);
    MatchRecordFile::save(fewer, dir / "fewer.rec");
    const Result dropped = replay(dir / "fewer.rec");
    EXPECT_EQ(dropped.code, 3) << dropped.err;
    EXPECT_NE(dropped.err.find("disagrees"), std::string::npos) << dropped.err;
    EXPECT_NE(dropped.err.find("score recorded"), std::string::npos) << dropped.err;

    // A claimed score the match never made.
    MatchRecord inflated = record;
    inflated.tallies["score"] += 1000;
    MatchRecordFile::save(inflated, dir / "inflated.rec");
    EXPECT_EQ(replay(dir / "inflated.rec").code, 3);

    // One byte of a tap's frame changed by hand, not re-signed.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto tap = text.find("\nclick ");
    ASSERT_NE(tap, std::string::npos);
    text[tap + 7] = text[tap + 7] == '9' ? '8' : '9';
    std::ofstream(dir / "edited.rec") << text;
    const Result edited = replay(dir / "edited.rec");
    EXPECT_EQ(edited.code, 2);
    EXPECT_NE(edited.err.find("changed or damaged"), std::string::npos) << edited.err;

    EXPECT_EQ(replay(dir / "missing.rec").code, 2);
    EXPECT_EQ(replay(dir).code, 2);
}

// The window records a match with its real, uneven frame times; the headless replay of it must
// come to the same tallies.
TEST_F(ReplayCommandTest, AWindowMatchRecordReplaysHeadlessToTheSameTallies) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const auto file = dir / "window.rec";
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(QUILLMERE_BINARY) +
                                "' --seed 3 --autoplay --bot fast --frames 1200 --memory-prefs "
                                "--record '" +
                                file.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const MatchRecord record = MatchRecordFile::load(file);
    EXPECT_EQ(record.input.frames(), 1200u);
    EXPECT_GT(record.tally("taps").value_or(0), 0);
    EXPECT_GT(record.tally("score").value_or(0), 0);
    const Result r = replay(file);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["score"], *record.tally("score"));
}

// A finished window match keeps its record beside its ledger row as well as in the file.
TEST_F(ReplayCommandTest, AWindowMatchRecordIsKeptInTheLedgerBesideItsRow) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const auto file = dir / "window.rec";
    const auto ledgerFile = dir / "platform.sqlite3";
    ASSERT_EQ(playInWindow(
                  "--seed 5 --autoplay --bot fast --match-time 4 --fixed-step --frames 900", file),
              0);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tournament::Ledger ledger = tournament::Ledger::open(ledgerFile);
    const auto rows = ledger.all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seed, 5u);
    EXPECT_EQ(ledger.recordOf(rows[0].id), text);
    EXPECT_EQ(MatchRecordFile::read(*ledger.recordOf(rows[0].id)).tally("score"),
              MatchRecordFile::load(file).tally("score"));
}

// Every match played from the lobby is recorded beside its own row, under the id the platform
// dealt it and with the preferences it found, so each replays to the score the platform got.
TEST_F(ReplayCommandTest, EveryMatchFromTheLobbyIsRecordedBesideItsRowAndVerifies) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const auto file = dir / "last.rec";
    const auto ledgerFile = dir / "platform.sqlite3";
    ASSERT_EQ(playInWindow("--autoplay --matches 2 --bot fast --fixed-step --match-time 8", file),
              0);

    const tournament::Ledger ledger = tournament::Ledger::open(ledgerFile);
    const auto rows = ledger.all();
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto text = ledger.recordOf(rows[i].id);
        ASSERT_TRUE(text) << i;
        const MatchRecord record = MatchRecordFile::read(*text);
        EXPECT_EQ(record.matchId, rows[i].matchId);
        EXPECT_EQ(record.matchId.rfind("M-", 0), 0u) << record.matchId;
        EXPECT_EQ(record.seed, rows[i].seed);
        EXPECT_EQ(record.tally("ended"), 1);
        EXPECT_EQ(std::to_string(*record.tally("score")), rows[i].score);
        EXPECT_EQ(record.ads, MatchRecord::Ads::House);
        EXPECT_EQ(record.matchTime_s, 8);
        // The second match found the first one counted: no tutorial for it.
        const auto played = record.preferences.find("gameplayed");
        if (i == 0) {
            EXPECT_EQ(played, record.preferences.end());
        } else {
            ASSERT_NE(played, record.preferences.end());
            EXPECT_EQ(played->second, StoredPreference{1});
        }
    }
    // --record FILE holds the last match.
    EXPECT_EQ(MatchRecordFile::load(file), MatchRecordFile::read(*ledger.recordOf(rows[1].id)));
    EXPECT_EQ(replay(file).code, 0);
    const auto verified =
        support::runCommand<VerifyCommand>("verify", {"--db", ledgerFile.string(), "--jobs", "2"});
    EXPECT_EQ(verified.code, 0) << verified.err;
    EXPECT_EQ(verified.out, "");
}

// The summary's new-day check reads the record's date, not the day the replay runs on.
TEST_F(ReplayCommandTest, TheSummaryReadsTheRecordsDateNotTodays) {
    const std::string prefs = (dir / "prefs.sqlite3").string();
    const auto first = simulateMatch({.seed = 3, .bot = "fast", .prefsFile = prefs});
    std::string second;
    const auto file = recorded({.seed = 4, .bot = "fast", .prefsFile = prefs}, &second);
    // Today's best stands from the first match, so a new day would change it.
    ASSERT_LT(nlohmann::json::parse(second)["score"], first["score"]);
    EXPECT_EQ(replay(file).code, 0);

    MatchRecord later = MatchRecordFile::load(file);
    ASSERT_FALSE(later.summaryDate.empty());
    later.summaryDate = "2999-01-01T12:00:00";
    MatchRecordFile::save(later, dir / "later.rec");
    const Result r = replay(dir / "later.rec");
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("best_today"), std::string::npos) << r.err;
}

TEST_F(ReplayCommandTest, TheWindowShowsAReplayAtTheRecordsOwnPace) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // Two seconds of a match: the start sequence and its countdown.
    MatchRecord record;
    record.matchId = "window";
    record.seed = 4;
    for (int i = 0; i < 120; ++i)
        record.input.beginFrame(1.0 / 60);
    MatchRecordFile::save(record, dir / "short.rec");
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(QUILLMERE_BINARY) +
                                "' replay --window '" + (dir / "short.rec").string() + "' > '" +
                                (dir / "out.txt").string() + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took.count(), 1.9) << "a replay in the window runs at real speed, not flat out";
}

}  // namespace
}  // namespace game
