// Several processes on one preferences file and one ledger, as a player's machine has them: two
// `simulate --prefs` loops (one paid, one practice) and a window playing the whole road with its
// bot, all at once. Afterwards nothing may be lost: every match is one accepted row holding the
// score its process submitted, "gameplayed" counts every match, the launch count every menu the
// window opened, "ClickCount" every practice summary, and the bests are the best of all rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "tournament/local/Ledger.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSimulatedPerLoop = 97;
constexpr int kWindowMatches = 6;

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

struct Simulated {
    std::uint64_t seed;
    bool practice;
    int exitCode;
    std::string submitted;  // the last score submitted, and its outcome
    std::string outcome;
};

class TwoProcessPlayTest : public ::testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("quillmere-two-" + std::to_string(std::random_device{}()));
    fs::path prefs = dir / "prefs.sqlite3";

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string game() const {
        return "SDL_AUDIODRIVER=dummy QUILLMERE_ART_CACHE='" + (dir / "art").string() + "' '" +
               std::string(QUILLMERE_BINARY) + "' ";
    }

    // One process after another on the shared files, as a script looping over seeds would.
    std::vector<Simulated> simulateLoop(std::uint64_t firstSeed, bool practice) const {
        std::vector<Simulated> played;
        const fs::path out = dir / ("sim-" + std::to_string(firstSeed) + ".json");
        for (std::uint64_t seed = firstSeed; seed < firstSeed + kSimulatedPerLoop; ++seed) {
            const std::string command = game() + "simulate --seed " + std::to_string(seed) +
                                        " --prefs '" + prefs.string() + "'" +
                                        (practice ? " --practice --bot fast" : "") + " > '" +
                                        out.string() + "' 2>/dev/null";
            const int status = std::system(command.c_str());
            Simulated s{seed, practice, WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ""};
            const auto json = nlohmann::json::parse(slurp(out), nullptr, false);
            if (!json.is_discarded() && !json["submitted"].empty()) {
                s.submitted = json["submitted"].back()["score"];
                s.outcome = json["submitted"].back()["outcome"];
            }
            played.push_back(s);
        }
        return played;
    }
};

// Mended: two `simulate --prefs` loops on one file lost 43 of 600 matches (a ledger locked at its
// first read went to memory, its scores called accepted), counts went back ("gameplayed" 589
// after 600 runs; 4 after two windows played three matches each) and the best of all time fell to
// a smaller one.
TEST_F(TwoProcessPlayTest, NoRowBestOrCountIsLostWhenProcessesPlayAtOnce) {
    const std::string dayAtStart = today();
    std::vector<Simulated> paid, practice;
    std::thread first([&] { paid = simulateLoop(1, false); });
    std::thread second([&] { practice = simulateLoop(50001, true); });
    const fs::path windowLog = dir / "window.txt";
    const int window =
        std::system((game() + "--autoplay --matches " + std::to_string(kWindowMatches) +
                     " --fixed-step --match-time 4 --width 270 --height 480 --prefs '" +
                     prefs.string() + "' > /dev/null 2> '" + windowLog.string() + "'")
                        .c_str());
    first.join();
    second.join();
    ASSERT_EQ(WIFEXITED(window) ? WEXITSTATUS(window) : -1, 0) << slurp(windowLog);

    engine::CaptureLog quiet;
    const std::vector<tournament::LedgerRow> rows =
        tournament::Ledger::open(prefs.parent_path() / "platform.sqlite3").all();
    std::map<std::uint64_t, const tournament::LedgerRow*> bySeed;
    int best = 0, practiceRows = 0;
    for (const tournament::LedgerRow& row : rows) {
        EXPECT_EQ(row.outcome, "accepted") << "match " << row.id;
        if (row.seed) {
            EXPECT_TRUE(bySeed.emplace(*row.seed, &row).second) << "doubled " << *row.seed;
        }
        best = std::max(best, std::stoi(row.score));
        practiceRows += row.practice ? 1 : 0;
    }
    int simulated = 0;
    for (const std::vector<Simulated>* loop : {&paid, &practice}) {
        for (const Simulated& s : *loop) {
            SCOPED_TRACE("seed " + std::to_string(s.seed));
            ++simulated;
            EXPECT_EQ(s.exitCode, 0);
            EXPECT_EQ(s.outcome, "accepted");
            const auto row = bySeed.find(s.seed);
            ASSERT_NE(row, bySeed.end()) << "a row lost";
            EXPECT_EQ(row->second->score, s.submitted);
            EXPECT_EQ(row->second->practice, s.practice);
        }
    }
    const int matches = simulated + kWindowMatches;
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(matches));

    const engine::Prefs stored = engine::Prefs::open(prefs);
    EXPECT_EQ(stored.getInt("gameplayed", 0), matches) << "every match counted once";
    EXPECT_EQ(stored.getInt("ClickCount", 0), practiceRows) << "every practice summary counted";
    EXPECT_EQ(stored.getInt("Timeslaunched", 0), count(slurp(windowLog), "The App is launched"))
        << "every menu the window opened";
    EXPECT_EQ(stored.getInt("BestScoreAllTime", 0), best);
    if (today() == dayAtStart) {
        EXPECT_EQ(stored.getInt("BestScoreToday", 0), best);
    }
    std::cout << "[ two      ] " << matches << " matches (" << simulated << " simulated, "
              << kWindowMatches << " in the window), " << rows.size() << " rows, " << practiceRows
              << " practice; gameplayed " << stored.getInt("gameplayed", 0) << ", best " << best
              << "\n";
}

}  // namespace
