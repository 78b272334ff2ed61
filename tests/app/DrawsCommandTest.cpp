/*
 * Runs the draws command in-process and checks the JSON it prints for a match's powerups,
 * background, card and balls. Streams of one repeated value make the expected deal computable by
 * hand, while seeded runs are compared with each other and with a simulated match. The tests go
 * through draws(), which returns the exit code and both output texts, and streamFile(), which
 * writes the input. The rest feed short, malformed, oversized or endless streams and expect exit
 * code 2 with an error that says where reading stopped.
 */
#include "app/DrawsCommand.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimulateCommand.h"
#include "platform/log/Log.h"

namespace quill {
namespace {

struct Result {
    int code;
    std::string out, err;
    // Parsing throws on text that is not JSON, the empty output of a refused run included, so
    // check the code first.
    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

// Parser and command are built anew for each call, so no option carries over from one run to the
// next.
Result draws(std::vector<std::string> args) {
    CLI::App parser;
    DrawsCommand command;
    command.addTo(parser);
    args.insert(args.begin(), "draws");
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    parser.parse(args);
    std::ostringstream out, err;
    const int code = command.run(out, err);
    return {code, out.str(), err.str()};
}

// An existing file of that name is overwritten, and the stream's destructor has flushed the file
// before the path is used.
std::string streamFile(const std::string& name, int count, const char* value) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream file(path);
    for (int i = 0; i < count; ++i)
        file << value << '\n';
    return path;
}

nlohmann::json numbers(std::initializer_list<int> values) {
    return nlohmann::json(std::vector<int>(values));
}

// 21 creation draws, 25 for the card, two per ball.
constexpr int kMatchValues = 21 + 25 + 2 * 75;

class DrawsCommandTest : public ::testing::Test {
  protected:
    qm::CaptureLog log;  // the scene's own lines stay out of the test output
};

TEST_F(DrawsCommandTest, AlwaysZeroDealsEverythingInAscendingOrder) {
    const Result r = draws({"--stream", streamFile("zeros.txt", kMatchValues, "0")});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = r.json();
    EXPECT_EQ(j["powerups"], nlohmann::json(std::vector<int>(20, 0)));
    EXPECT_EQ(j["background"], 0);
    EXPECT_EQ(j["background_count"], 4);
    // The first index is the row: each row takes one number from each column of fifteen. Row 0
    // holds the lowest of each (1, 1 + 15 = 16, ...), row 4 the fifth (5, 20, ...).
    EXPECT_EQ(j["card"][0], numbers({1, 16, 31, 46, 61}));
    EXPECT_EQ(j["card"][4], numbers({5, 20, 35, 50, 65}));
    ASSERT_EQ(j["balls"].size(), 75u);
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ(j["balls"][i][1], i + 1);
    EXPECT_EQ(j["balls"][0][0], "B");
    EXPECT_EQ(j["balls"][74][0], "O");
    EXPECT_EQ(j["values_used"], kMatchValues);
}

TEST_F(DrawsCommandTest, AlwaysJustBelowOneDealsEverythingInDescendingOrder) {
    // 0.99999994 is the largest float below 1, so every draw takes the last choice: powerup 2,
    // background 3 of 0 to 3, ball 75 first.
    const Result r = draws({"--stream", streamFile("ones.txt", kMatchValues, "0.99999994")});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = r.json();
    EXPECT_EQ(j["powerups"], nlohmann::json(std::vector<int>(20, 2)));
    EXPECT_EQ(j["background"], 3);
    EXPECT_EQ(j["card"][0], numbers({15, 30, 45, 60, 75}));
    // Each column counts down from its top number, so four rows below 15 comes 11, and below 30
    // comes 26.
    EXPECT_EQ(j["card"][4], numbers({11, 26, 41, 56, 71}));
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ(j["balls"][i][1], 75 - i);
    EXPECT_EQ(j["balls"][0][0], "O");
}

TEST_F(DrawsCommandTest, AStreamThatRunsOutIsAClearErrorWithExitCodeTwo) {
    // One short at each stage: the creation draws, the card, the last ball.
    for (int count : {20, 45, kMatchValues - 1}) {
        // The creation draws and the card take 21 + 25 = 46 values, so 45 lacks the card's last
        // one; 195 of 196 lacks the second value of ball 75.
        const Result r = draws({"--stream", streamFile("short.txt", count, "0.5")});
        EXPECT_EQ(r.code, 2) << count;
        // Nothing of a half-dealt match may reach standard output.
        EXPECT_TRUE(r.out.empty()) << count;
        EXPECT_NE(r.err.find("the stream ran out after " + std::to_string(count) + " values"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(DrawsCommandTest, ABadStreamFileIsExitCodeTwo) {
    EXPECT_EQ(draws({"--stream", "/nonexistent/stream.txt"}).code, 2);
    // "0.5.5" begins with a valid number, so this fails if only the start of a line is parsed.
    const Result r = draws({"--stream", streamFile("bad.txt", 1, "0.5.5")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
}

TEST_F(DrawsCommandTest, TheSameSeedDealsTheSameMatchAndAnotherSeedAnother) {
    const Result a = draws({"--seed", "42"}), b = draws({"--seed", "42"}),
                 c = draws({"--seed", "43"});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_EQ(a.json()["values_used"], kMatchValues);
}

TEST_F(DrawsCommandTest, ASimulatedMatchCallsTheBallsThatDrawsDealsForItsSeed) {
    const nlohmann::json dealt = draws({"--seed", "9"}).json();
    const nlohmann::ordered_json played = simulateMatch({.seed = 9, .bot = "fast"});
    ASSERT_TRUE(played["ended"].get<bool>());
    const auto& calls = played["calls"];
    // The match may end before all 75 balls are called, so only the called ones are compared; this
    // bound keeps the loop from passing on a handful of calls.
    ASSERT_GT(calls.size(), 30u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i][0], dealt["balls"][i][0]) << i;
        EXPECT_EQ(calls[i][1], dealt["balls"][i][1]) << i;
    }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

class DrawsInputTest : public DrawsCommandTest {};

TEST_F(DrawsInputTest, AStreamIsReadOnlyAsFarAsTheDrawsNeed) {
    // The match's values, then a tail that is no stream at all: never reached, never read.
    const std::string path = streamFile("long.txt", kMatchValues, "0.5");
    {
        std::ofstream tail(path, std::ios::app);
        // Either line would be refused if it were read: the first is no number, the second is a
        // mebibyte long, far over the 256-byte limit.
        tail << "not a value\n" << std::string(1 << 20, 'x') << '\n';
    }
    const Result r = draws({"--stream", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.json()["values_used"], kMatchValues);
}

TEST_F(DrawsInputTest, AnEndlessLineIsRefusedAtOnceWithExitCodeTwo) {
    // /dev/zero never ends a line: reading it whole would never finish.
    const Result r = draws({"--stream", "/dev/zero"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("/dev/zero, line 1: longer than 256 bytes"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 600u) << "the error quotes only the line's start";
}

TEST_F(DrawsInputTest, AHugeBadLineIsQuotedByItsFirstEightyCharacters) {
    const std::string path = ::testing::TempDir() + "huge.txt";
    {
        std::ofstream file(path);
        // 200 sevens and the x make 201 characters, under the 256-byte limit, so the line is
        // refused for its content and not its length.
        file << "0.5\n" << std::string(200, '7') << "x\n";
    }
    const Result r = draws({"--stream", path});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(", line 2: \"" + std::string(80, '7') + "\"... (201 characters)"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace quill
