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
#include "tournament/local/PlatformLevels.h"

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
    std::string display;  // a private X server: other tests' windows must not cover ours

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
        if (run("command -v xdotool").empty() || run("command -v Xvfb").empty())
            GTEST_SKIP() << "xdotool or Xvfb is missing (scripts/setup)";
        fs::create_directories(dir);
        const fs::path number = dir / "display";
        std::system(("Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'" +
                     number.string() + "' >/dev/null 2>&1 & echo $! > '" + (dir / "xvfb").string() +
                     "'")
                        .c_str());
        for (int i = 0; i < 100 && display.empty(); ++i) {
            std::this_thread::sleep_for(50ms);
            display = run("cat '" + number.string() + "' 2>/dev/null");
        }
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        display = "DISPLAY=:" + display + " ";
    }
    void TearDown() override {
        if (fs::exists(dir / "xvfb"))
            std::system(("kill $(cat '" + (dir / "xvfb").string() + "') 2>/dev/null").c_str());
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
        run(display + "xdotool mousemove --window " + window + " " + at(x, y) + " click 1");
        std::this_thread::sleep_for(settle);
    }
    void drag(float x0, float x1, float y) {
        std::string steps =
            display + "xdotool mousemove --window " + window + " " + at(x0, y) + " mousedown 1";
        for (int i = 1; i <= 8; ++i)
            steps += " mousemove --window " + window + " " + at(x0 + (x1 - x0) * i / 8, y) +
                     " sleep 0.05";
        run(steps + " mouseup 1");
        std::this_thread::sleep_for(300ms);
    }
    // Clicks until the log shows `line` (a busy machine may not have the screen ready yet).
    bool clickUntil(float x, float y, const std::string& line, int tries = 8) {
        for (int i = 0; i < tries; ++i) {
            click(x, y, 300ms);
            if (waitFor(line, 1500ms)) return true;
        }
        return false;
    }
    void shot(const char* name) {
        const char* folder = std::getenv("QUILLMERE_ROAD_SHOTS");
        if (folder == nullptr || run("command -v xwd").empty()) return;
        run(display + "xwd -silent -id " + window + " -out '" + (fs::path(folder) / name).string() +
            ".xwd'");
    }
};

TEST_F(RoadWindowTest, MenuLobbyMatchSettingsSummaryResultsAndBackToTheMenu) {
    const fs::path prefs = dir / "prefs.sqlite3";
    // exec: the recorded pid is the game's own, which its window carries.
    std::system(("(cd '" + dir.string() + "' && " + display + "SDL_AUDIODRIVER=dummy exec '" +
                 std::string(QUILLMERE_BINARY) + "' --prefs '" + prefs.string() +
                 "' > log.txt 2>&1) & echo $! > '" + (dir / "pid").string() + "'")
                    .c_str());
    // Other tests may have windows of the same name open on this display: find ours by pid.
    window = run(display + "xdotool search --sync --onlyvisible --pid $(cat '" +
                 (dir / "pid").string() + "') | head -1");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitFor("The App is launched  1Times")) << log();
    std::this_thread::sleep_for(2500ms);  // the title has dropped, the welcome panel is open
    shot("welcome");

    // LET'S PLAY closes the welcome panel and goes on into the lobby, as PLAY does.
    ASSERT_TRUE(clickUntil(540, 680, "The platform's lobby opens")) << log();
    std::this_thread::sleep_for(1000ms);
    shot("lobby");
    click(300, 1560);                                           // PRACTICE
    ASSERT_TRUE(clickUntil(540, 965, "Match seed ")) << log();  // START MATCH
    std::this_thread::sleep_for(1500ms);
    shot("tutorial");
    // The device's first match waits behind its tutorial: LET'S PLAY starts it.
    ASSERT_TRUE(clickUntil(540, 280, "One Card Selected")) << log();
    std::this_thread::sleep_for(3500ms);

    click(992, 1836);  // the gear
    shot("match_settings");
    drag(860, 380, 1475);     // the music slider from full to a quarter
    click(330, 500);          // SAVE
    click(992, 1836);         // the gear again
    click(750, 500, 1500ms);  // END MATCH: the summary
    // The summary's button, once its tally has run and the score is in.
    ASSERT_TRUE(clickUntil(540, 320, "The platform's results show", 16)) << log();
    std::this_thread::sleep_for(1000ms);
    shot("results");
    ASSERT_TRUE(clickUntil(540, 800, "The App is launched  2Times")) << log();  // CONTINUE
    shot("menu_again");

    run(display + "xdotool key --window " + window + " Escape");
    for (int i = 0; i < 50 && run("kill -0 $(cat '" + (dir / "pid").string() +
                                  "') 2>/dev/null && echo up") == "up";
         ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_NE(run("kill -0 $(cat '" + (dir / "pid").string() + "') 2>/dev/null && echo up"), "up")
        << "Escape quits";
    fs::remove(dir / "pid");

    const std::string text = log();
    EXPECT_EQ(text.find("rror"), std::string::npos) << text;
    engine::Prefs stored = engine::Prefs::open(prefs);
    EXPECT_EQ(stored.getInt("Timeslaunched", 0), 2);
    const float music = stored.getFloat("music_volume", -1);
    EXPECT_GT(music, 0.15f) << "the drag moved the slider to about a quarter";
    EXPECT_LT(music, 0.35f);
    EXPECT_NEAR(tournament::PlatformLevels(dir / "platform.sqlite3").music(), music, 1e-4)
        << "the platform's level follows the save";
}

}  // namespace
