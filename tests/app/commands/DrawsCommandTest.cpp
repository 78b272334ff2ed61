#include "app/commands/DrawsCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "app/replay/HeadlessMatch.h"
#include "app/replay/StreamFile.h"
#include "card/BingoCardView.h"
#include "core/BingoBallsSource.h"
#include "core/BingoLetterCaster.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/CaseName.h"
#include "support/CommandRun.h"

namespace game {
namespace {

using Result = support::CommandResult;

Result draws(std::vector<std::string> args) {
    return support::runCommand<DrawsCommand>("draws", std::move(args));
}

nlohmann::json printedJson(const Result& r) {
    return nlohmann::json::parse(r.out);
}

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
    engine::CaptureLog log;  // the scene's own lines stay out of the test output
};

TEST_F(DrawsCommandTest, AlwaysZeroDealsEverythingInAscendingOrder) {
    const Result r = draws({"--stream", streamFile("zeros.txt", kMatchValues, "0")});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = printedJson(r);
    EXPECT_EQ(j["powerups"], nlohmann::json(std::vector<int>(20, 0)));
    EXPECT_EQ(j["background"], 0);
    EXPECT_EQ(j["background_count"], 4);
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
    const Result r = draws({"--stream", streamFile("ones.txt", kMatchValues, "0.99999994")});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = printedJson(r);
    EXPECT_EQ(j["powerups"], nlohmann::json(std::vector<int>(20, 2)));
    EXPECT_EQ(j["background"], 3);
    EXPECT_EQ(j["card"][0], numbers({15, 30, 45, 60, 75}));
    EXPECT_EQ(j["card"][4], numbers({11, 26, 41, 56, 71}));
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ(j["balls"][i][1], 75 - i);
    EXPECT_EQ(j["balls"][0][0], "O");
}

TEST_F(DrawsCommandTest, AStreamThatRunsOutIsAClearErrorWithExitCodeTwo) {
    // One short at each stage: the creation draws, the card, the last ball.
    for (int count : {20, 45, kMatchValues - 1}) {
        const Result r = draws({"--stream", streamFile("short.txt", count, "0.5")});
        EXPECT_EQ(r.code, 2) << count;
        EXPECT_TRUE(r.out.empty()) << count;
        EXPECT_NE(r.err.find("the stream ran out after " + std::to_string(count) + " values"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(DrawsCommandTest, ABadStreamFileIsExitCodeTwo) {
    EXPECT_EQ(draws({"--stream", "/nonexistent/stream.txt"}).code, 2);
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
    EXPECT_EQ(printedJson(a)["values_used"], kMatchValues);
}

TEST_F(DrawsCommandTest, ASimulatedMatchCallsTheBallsThatDrawsDealsForItsSeed) {
    // Seed 578 offers its first bonus daub late, after 46 balls.
    const nlohmann::json dealt = printedJson(draws({"--seed", "578"}));
    const nlohmann::ordered_json played = simulateMatch({.seed = 578, .bot = "fast"});
    ASSERT_TRUE(played["ended"].get<bool>());
    const auto& calls = played["calls"];
    // A bonus daub's shuffle draws between two balls; until the first, the balls are the dealt
    // ones exactly.
    std::size_t dealtPart = calls.size();
    for (const auto& offer : played["powerups"]) {
        if (offer["kind"] == 1 && offer["taken"].get<bool>()) {
            dealtPart = offer["balls_called"].get<std::size_t>();
            break;
        }
    }
    ASSERT_GT(dealtPart, 30u);
    for (std::size_t i = 0; i < dealtPart; ++i) {
        EXPECT_EQ(calls[i][0], dealt["balls"][i][0]) << i;
        EXPECT_EQ(calls[i][1], dealt["balls"][i][1]) << i;
    }
}

// A match written down once, in tests/support/golden/: its card and its 75 balls. The fixtures
// were worked out from the stream values by the draw order alone (card row by row, each ball
// letter then number, every draw trunc(value x n) in single precision), not by this code.
struct GoldenMatch {
    std::vector<std::string> drawsArguments;  // {"--seed", "42"} or {"--stream", path}
    MatchStream stream;
    std::vector<int> card;           // row by row
    std::vector<std::string> balls;  // "B12", in call order
};

const std::string kGoldenDir = std::string(QUILLMERE_TEST_SUPPORT_DIR) + "/golden/";

GoldenMatch readGolden(const std::string& name) {
    std::ifstream in(kGoldenDir + name + ".txt");
    if (!in) throw std::runtime_error("no fixture " + kGoldenDir + name + ".txt");
    GoldenMatch golden;
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "seed") {
            words >> word;
            golden.drawsArguments = {"--seed", word};
            golden.stream.seed = std::stoull(word);
        } else if (word == "stream") {
            words >> word;
            golden.drawsArguments = {"--stream", kGoldenDir + word};
            golden.stream.values = readStreamFile(kGoldenDir + word);
        } else if (word == "card" || word == "balls") {
            section = word;
        } else {
            for (words.seekg(0); words >> word;) {
                if (section == "card")
                    golden.card.push_back(std::stoi(word));
                else
                    golden.balls.push_back(word);
            }
        }
    }
    return golden;
}

// What a failure prints: the card as five rows, the balls fifteen a line.
std::string cardText(const std::vector<int>& card) {
    std::string text;
    for (std::size_t i = 0; i < card.size(); ++i) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "%s%2d", i == 0 ? "" : i % 5 == 0 ? "\n" : " ", card[i]);
        text += cell;
    }
    return text;
}
std::string ballsText(const std::vector<std::string>& balls) {
    std::string text;
    for (std::size_t i = 0; i < balls.size(); ++i)
        text += (i == 0 ? "" : i % 15 == 0 ? "\n" : " ") + balls[i];
    return text;
}
std::string ballText(const nlohmann::json& ball) {
    return ball[0].get<std::string>() + std::to_string(ball[1].get<int>());
}

struct PlayedMatch {
    std::vector<int> card;
    std::vector<std::string> calls;
};

// The match scene played headless to its hand-back, with nobody tapping: no power-up is earned,
// so the stream goes only to the creation draws, the card and the balls.
PlayedMatch play(const MatchStream& stream) {
    HeadlessMatch match(stream);
    // A later match: the device's first one waits on its tutorial for somebody to close it.
    match.engine().prefs().setInt("gameplayed", 1);
    engine::Scene& scene = match.engine().scene();
    PlayedMatch played;
    scene.findObjectOfType<BingoBallsSource>()->BingoBallGenerated().subscribe(
        &played, [&played, &scene](IBingoBallsSource&, const BingoBallGeneratedEventArgs& e) {
            // The card is read while it is in play: the summary takes it away.
            const auto* card = scene.findObjectOfType<BingoCardView>();
            if (played.card.empty() && card) {
                for (const auto& row : card->numbersOnCard())
                    played.card.insert(played.card.end(), row.begin(), row.end());
            }
            played.calls.push_back(
                std::string(BingoLetterCaster::BingoLetterToString(e.Ball().Letter())) +
                std::to_string(e.Ball().Number()));
        });
    EXPECT_TRUE(match.playToEnd(60L * 60 * 5)) << "the match never handed back";
    EXPECT_FALSE(match.platform().failure()) << match.platform().failure().value_or("");
    return played;
}

class GoldenDrawsTest : public DrawsCommandTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenDrawsTest, DrawsAndAPlayedMatchDealTheWrittenDownCardAndBalls) {
    const GoldenMatch golden = readGolden(GetParam());
    ASSERT_EQ(golden.card.size(), 25u);
    ASSERT_EQ(golden.balls.size(), 75u);

    const Result r = draws(golden.drawsArguments);
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json dealt = printedJson(r);
    std::vector<int> card;
    for (const auto& row : dealt["card"])
        for (const auto& number : row)
            card.push_back(number.get<int>());
    std::vector<std::string> balls;
    for (const auto& ball : dealt["balls"])
        balls.push_back(ballText(ball));
    EXPECT_EQ(cardText(card), cardText(golden.card)) << "draws dealt another card";
    EXPECT_EQ(ballsText(balls), ballsText(golden.balls)) << "draws called other balls";

    const PlayedMatch played = play(golden.stream);
    EXPECT_EQ(cardText(played.card), cardText(golden.card)) << "the played match had another card";
    ASSERT_GT(played.calls.size(), 30u);
    const std::vector<std::string> expected(golden.balls.begin(),
                                            golden.balls.begin() + played.calls.size());
    EXPECT_EQ(ballsText(played.calls), ballsText(expected))
        << "the played match called other balls";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenDrawsTest,
                         ::testing::Values("seed-1", "seed-42", "seed-1000003", "alternating",
                                           "steps", "edges"),
                         [](const auto& info) { return support::caseName(info.param); });

}  // namespace
}  // namespace game

namespace game {
namespace {

class DrawsInputTest : public DrawsCommandTest {};

TEST_F(DrawsInputTest, AStreamIsReadOnlyAsFarAsTheDrawsNeed) {
    // The match's values, then a tail that is no stream at all: never reached, never read.
    const std::string path = streamFile("long.txt", kMatchValues, "0.5");
    {
        std::ofstream tail(path, std::ios::app);
        tail << "not a value\n" << std::string(1 << 20, 'x') << '\n';
    }
    const Result r = draws({"--stream", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(printedJson(r)["values_used"], kMatchValues);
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
        file << "0.5\n" << std::string(200, '7') << "x\n";
    }
    const Result r = draws({"--stream", path});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(", line 2: \"" + std::string(80, '7') + "\"... (201 bytes)"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace game
