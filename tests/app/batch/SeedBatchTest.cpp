/*
 * Runs the simulate command over ranges of seeds and checks its output, its exit codes and the
 * score summary. Most tests call the command through simulate(), split what it printed into one
 * JSON text per line, and hold those lines against simulateMatch() called directly with the same
 * settings. Text is compared rather than parsed values, so field order and number format count
 * too. The quartile test needs no matches: it feeds ScoreSummary by hand.
 */
#include "app/batch/SeedBatch.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "app/commands/VerifyCommand.h"
#include "platform/log/Log.h"
#include "support/CommandRun.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

using Result = support::CommandResult;

Result simulate(std::vector<std::string> args) {
    return support::runCommand<SimulateCommand>("simulate", std::move(args));
}

// The newline that ends the last line adds no empty entry, so the size is the number of matches
// printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(SeedBatch, AnyNumberOfWorkersPrintsTheSameLinesInSeedOrder) {
    engine::CaptureLog log;
    const Result one = simulate({"--seeds", "3-9", "--jobs", "1", "--bot", "sloppy"});
    const Result three = simulate({"--seeds", "3-9", "--jobs", "3", "--bot", "sloppy"});
    // Far more workers than the seven seeds, so some have nothing to play.
    const Result many = simulate({"--seeds", "3-9", "--jobs", "40", "--bot", "sloppy"});
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(three.out, one.out);
    EXPECT_EQ(many.out, one.out);
    const auto got = lines(one.out);
    // Both ends of the range count: 3-9 is seven seeds.
    ASSERT_EQ(got.size(), 7u);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(got[i])["seed"], 3 + i);
    // A batch's match is the very match a single run plays.
    EXPECT_EQ(got[2], simulateMatch({.seed = 5, .bot = "sloppy"}).dump());
}

TEST(SeedBatch, ShardsTogetherAreTheWholeRangeOnce) {
    engine::CaptureLog log;
    std::string joined;
    // Joined in shard order, the parts match the whole only if each shard is an unbroken run of
    // seeds. Dealing seeds out in turn would give 1, 4, 7, 2, 5, 3, 6 and fail.
    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        const Result r = simulate({"--seeds", "1-7", "--shard", shard, "--jobs", "2"});
        ASSERT_EQ(r.code, 0) << r.err;
        joined += r.out;
    }
    EXPECT_EQ(joined, simulate({"--seeds", "1-7", "--jobs", "4"}).out);
    // More shards than seeds: the empty ones print nothing and succeed.
    const Result empty = simulate({"--seeds", "1-2", "--shard", "1/5"});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, "");
}

TEST(SeedBatch, OptionsThatDoNotFitAreExitTwo) {
    // In order: no seed at all, a range that runs backwards, a negative start, a shard below 1, a
    // summary of a single seed, one record file for several matches, one prefs file under two
    // workers, and a range whose 2^64 seeds are one more than 64 bits can count.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--seeds", "9-1"},
                                                 {"--seeds", "-1-4"},
                                                 {"--seeds", "1-4", "--shard", "0/2"},
                                                 {"--seed", "1", "--summary"},
                                                 {"--seeds", "1-2", "--record", "x.rec"},
                                                 {"--seeds", "1-2", "--prefs", "p", "--jobs", "2"},
                                                 {"--seeds", "0-18446744073709551615"}}) {
        const Result r = simulate(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(SeedBatch, SubmitFailuresAndPracticeReachEveryMatch) {
    engine::CaptureLog log;
    const Result r = simulate(
        {"--seeds", "3-5", "--practice", "--submit-failures", "2", "--jobs", "2", "--bot", "fast"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], simulateMatch(
                              {.seed = 3 + i, .bot = "fast", .practice = true, .submitFailures = 2})
                              .dump());
        // Failed tries are listed as well: two failures and the one that goes through make three.
        EXPECT_EQ(nlohmann::json::parse(got[i])["submitted"].size(), 3u) << "two failed first";
    }
}

// With --prefs a batch is one device's matches in seed order, as single runs one after another
// on one file would be: counters and bests carry over, every match gets its row and its record,
// and the ledger verifies.
TEST(SeedBatch, WithPrefsTheMatchesAreOneDevicesOneAfterAnother) {
    namespace fs = std::filesystem;
    engine::CaptureLog log;
    const fs::path folder =
        fs::temp_directory_path() / ("quillmere-batch-prefs-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same pid would bring its old counters and
    // ledger rows into this run.
    fs::remove_all(folder);
    // The two runs get separate folders because the ledger's place is worked out from the prefs
    // path.
    const fs::path batchPrefs = folder / "batch" / "prefs.sqlite3";
    const fs::path singlePrefs = folder / "single" / "prefs.sqlite3";
    const Result r =
        simulate({"--seeds", "5-8", "--practice", "--bot", "fast", "--prefs", batchPrefs.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Each call starts from what the one before left in the file, so these must run in seed
        // order.
        const auto single = simulateMatch(
            {.seed = 5 + i, .bot = "fast", .prefsFile = singlePrefs.string(), .practice = true});
        EXPECT_EQ(got[i], single.dump()) << i;
    }
    EXPECT_TRUE(nlohmann::json::parse(got[2])["ad_shown"].get<bool>()) << "the third practice";

    const fs::path db = tournament::Ledger::locationFor(batchPrefs);
    {
        // The block ends this ledger's life before verify opens the same database.
        const tournament::Ledger ledger = tournament::Ledger::open(db);
        const auto rows = ledger.all();
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].seed, 5 + i);
            EXPECT_TRUE(rows[i].practice);
            EXPECT_TRUE(ledger.recordOf(rows[i].id).has_value()) << i;
        }
    }
    const Result verified = support::runCommand<VerifyCommand>("verify", {"--db", db.string()});
    EXPECT_EQ(verified.code, 0) << verified.out << verified.err;
    fs::remove_all(folder);
}

TEST(ScoreSummary, GivesEachBotsQuartilesAndMatchesWithoutAGoodClaim) {
    ScoreSummary summary;
    // Out of order on purpose: sorted they are 10 to 50, and the quartiles fall on the second,
    // third and fourth.
    const int careful[] = {40, 10, 30, 20, 50};
    for (int i = 0; i < 5; ++i)
        summary.add({{"bot", "careful"}, {"score", careful[i]}, {"claims_good", i < 2 ? 0 : 1}});
    summary.add({{"bot", "sloppy"}, {"score", -250}, {"claims_good", 0}});
    summary.add({{"bot", "sloppy"}, {"score", 750}, {"claims_good", 2}});
    const auto json = summary.json();
    EXPECT_EQ(json["careful"]["matches"], 5);
    EXPECT_EQ(json["careful"]["min"], 10);
    EXPECT_EQ(json["careful"]["q1"], 20.0);
    EXPECT_EQ(json["careful"]["median"], 30.0);
    EXPECT_EQ(json["careful"]["q3"], 40.0);
    EXPECT_EQ(json["careful"]["max"], 50);
    EXPECT_DOUBLE_EQ(json["careful"]["no_good_claim"].get<double>(), 0.4);
    // With two scores the quartiles fall between them: the median is halfway from -250 to 750, and
    // q1 is -250 + 0.25 x 1000 = 0.
    EXPECT_EQ(json["sloppy"]["median"], 250.0);
    EXPECT_EQ(json["sloppy"]["q1"], 0.0);
    EXPECT_DOUBLE_EQ(json["sloppy"]["no_good_claim"].get<double>(), 0.5);
}

TEST(SeedBatch, ASummaryWithoutABotCoversEveryBot) {
    engine::CaptureLog log;
    // Without --bot each seed is played once by each of the three bots, so four seeds give every
    // bot four matches.
    const Result r = simulate({"--seeds", "1-4", "--summary", "--jobs", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    for (const char* bot : {"careful", "fast", "sloppy"})
        EXPECT_EQ(json[bot]["matches"], 4) << r.out;
}

}  // namespace
}  // namespace game
