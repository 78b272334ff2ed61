#include "app/batch/SeedBatch.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "support/CommandRun.h"

namespace game {
namespace {

using Result = support::CommandResult;

Result simulate(std::vector<std::string> args) {
    return support::runCommand<SimulateCommand>("simulate", std::move(args));
}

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
    const Result many = simulate({"--seeds", "3-9", "--jobs", "40", "--bot", "sloppy"});
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(three.out, one.out);
    EXPECT_EQ(many.out, one.out);
    const auto got = lines(one.out);
    ASSERT_EQ(got.size(), 7u);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(got[i])["seed"], 3 + i);
    // A batch's match is the very match a single run plays.
    EXPECT_EQ(got[2], simulateMatch({.seed = 5, .bot = "sloppy"}).dump());
}

TEST(SeedBatch, ShardsTogetherAreTheWholeRangeOnce) {
    engine::CaptureLog log;
    std::string joined;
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
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--seeds", "9-1"},
                                                 {"--seeds", "-1-4"},
                                                 {"--seeds", "1-4", "--shard", "0/2"},
                                                 {"--seed", "1", "--summary"},
                                                 {"--seeds", "1-2", "--record", "x.rec"},
                                                 {"--seeds", "0-18446744073709551615"}}) {
        const Result r = simulate(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(ScoreSummary, GivesEachBotsQuartilesAndMatchesWithoutAGoodClaim) {
    ScoreSummary summary;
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
    EXPECT_EQ(json["sloppy"]["median"], 250.0);
    EXPECT_EQ(json["sloppy"]["q1"], 0.0);
    EXPECT_DOUBLE_EQ(json["sloppy"]["no_good_claim"].get<double>(), 0.5);
}

TEST(SeedBatch, ASummaryWithoutABotCoversEveryBot) {
    engine::CaptureLog log;
    const Result r = simulate({"--seeds", "1-4", "--summary", "--jobs", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    for (const char* bot : {"careful", "fast", "sloppy"})
        EXPECT_EQ(json[bot]["matches"], 4) << r.out;
}

}  // namespace
}  // namespace game
