// The whole road in the window with real pointer input (xdotool): start the game, close the
// welcome panel, press play, start a practice match in the platform's lobby, open the match's
// settings, drag the music slider, save, end the match, leave the summary and the results, and
// find the menu again; then Escape quits. The log and the stored levels tell what happened.
// Set QUILLMERE_ROAD_SHOTS to a folder to keep an X window dump (.xwd) of each screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/PlatformLevels.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p) != nullptr)
            out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

class RoadWindowTest : public ::testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("quillmere-road-" + std::to_string(std::random_device{}()));
    std::string window;

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
        if (run("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing (scripts/setup)";
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (fs::exists(dir / "pid"))
            std::system(("kill $(cat '" + (dir / "pid").string() + "') 2>/dev/null").c_str());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string log() const {
        std::ifstream in(dir / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool waitFor(const std::string& line, std::chrono::milliseconds limit = 15s) {
        for (auto waited = 0ms; waited < limit; waited += 100ms) {
            if (log().find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // Window coordinates of a canvas point: the 540 × 960 window shows the canvas at half size.
    static std::string at(float x, float y) {
        return std::to_string(static_cast<int>(x / 2)) + " " +
               std::to_string(static_cast<int>((1920 - y) / 2));
    }
    void click(float x, float y, std::chrono::milliseconds settle = 900ms) {
        run("xdotool mousemove --window " + window + " " + at(x, y) + " click 1");
        std::this_thread::sleep_for(settle);
    }
    void drag(float x0, float x1, float y) {
        std::string steps =
            "xdotool mousemove --window " + window + " " + at(x0, y) + " mousedown 1";
        for (int i = 1; i <= 8; ++i)
            steps += " mousemove --window " + window + " " + at(x0 + (x1 - x0) * i / 8, y) +
                     " sleep 0.05";
        run(steps + " mouseup 1");
        std::this_thread::sleep_for(300ms);
    }
    void shot(const char* name) {
        const char* folder = std::getenv("QUILLMERE_ROAD_SHOTS");
        if (folder == nullptr || run("command -v xwd").empty()) return;
        run("xwd -silent -id " + window + " -out '" + (fs::path(folder) / name).string() + ".xwd'");
    }
};

TEST_F(RoadWindowTest, MenuLobbyMatchSettingsSummaryResultsAndBackToTheMenu) {
    const fs::path prefs = dir / "prefs.sqlite3";
    std::system(("cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy '" +
                 std::string(QUILLMERE_BINARY) + "' --prefs '" + prefs.string() +
                 "' > log.txt 2>&1 & echo $! > '" + (dir / "pid").string() + "'")
                    .c_str());
    window = run("xdotool search --sync --onlyvisible --name '^Quillmere$' | head -1");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitFor("The App is launched  1Times")) << log();
    std::this_thread::sleep_for(2500ms);  // the title has dropped, the welcome panel is open
    shot("welcome");

    click(540, 680);  // LET'S PLAY closes the welcome panel
    shot("menu");
    click(540, 820, 1500ms);  // PLAY: the platform's lobby
    shot("lobby");
    click(310, 1410);  // PRACTICE
    click(540, 880);   // START MATCH
    ASSERT_TRUE(waitFor("One Card Selected")) << log();
    ASSERT_NE(log().find("Match seed "), std::string::npos);
    std::this_thread::sleep_for(3500ms);

    click(992, 1836);  // the gear
    shot("match_settings");
    drag(860, 380, 1150);     // the music slider from full to a quarter
    click(315, 560);          // SAVE
    click(992, 1836);         // the gear again
    click(765, 560, 1500ms);  // END MATCH: the summary
    click(540, 710, 1500ms);  // its CONTINUE: the platform's results
    shot("results");
    click(540, 560, 1500ms);  // CONTINUE: the menu again
    ASSERT_TRUE(waitFor("The App is launched  2Times")) << log();
    shot("menu_again");

    run("xdotool key --window " + window + " Escape");
    for (int i = 0; i < 50 && run("kill -0 $(cat '" + (dir / "pid").string() +
                                  "') 2>/dev/null && echo up") == "up";
         ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_NE(run("kill -0 $(cat '" + (dir / "pid").string() + "') 2>/dev/null && echo up"), "up")
        << "Escape quits";
    fs::remove(dir / "pid");

    const std::string text = log();
    EXPECT_EQ(text.find("rror"), std::string::npos) << text;
    qm::Prefs stored = qm::Prefs::open(prefs);
    EXPECT_EQ(stored.getInt("Timeslaunched", 0), 2);
    const float music = stored.getFloat("music_volume", -1);
    EXPECT_GT(music, 0.15f) << "the drag moved the slider to about a quarter";
    EXPECT_LT(music, 0.35f);
    EXPECT_NEAR(qm::PlatformLevels(dir / "platform.sqlite3").music(), music, 1e-4)
        << "the platform's level follows the save";
}

}  // namespace
