// The game's command line, run as the player (or a script) runs it: the built binary.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/backend/sdl/SdlSceneTest.h"

namespace {

class QuillmereBinaryTest : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-app-" + std::to_string(std::random_device{}()));
    std::string output;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the game with these arguments and returns its exit code; its output lands in `output`.
    int quillmere(const std::string& arguments) {
        const std::filesystem::path log = dir / "output.txt";
        // The art cache too stays inside the test's folder.
        const std::string command = "SDL_AUDIODRIVER=dummy QUILLMERE_ART_CACHE='" +
                                    (dir / "art").string() + "' '" + std::string(QUILLMERE_BINARY) +
                                    "' " + arguments + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(QuillmereBinaryTest, ScreenshotModeRunsTheFramesSavesAPngAndQuits) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path shot = dir / "match.png";
    ASSERT_EQ(quillmere("--frames 3 --screenshot '" + shot.string() + "' --memory-prefs"), 0)
        << output;
    qm::SurfacePtr picture(IMG_Load(shot.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    // Nothing went wrong on the way (a silent audio device is not wrong).
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;
}

TEST_F(QuillmereBinaryTest, PlayCommandTakesTheSameOptions) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path shot = dir / "play.png";
    ASSERT_EQ(quillmere("play --frames 2 --width 270 --height 480 --memory-prefs --screenshot '" +
                        shot.string() + "'"),
              0)
        << output;
    qm::SurfacePtr picture(IMG_Load(shot.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 270);
}

TEST_F(QuillmereBinaryTest, TheSeedAndTheBotReachTheMatchInTheWindow) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // Into the start sequence; how the bot plays is the simulator's tests' business.
    ASSERT_EQ(quillmere("--seed 3 --autoplay --bot fast --frames 90 --memory-prefs"), 0) << output;
    EXPECT_NE(output.find("Match seed 3"), std::string::npos) << output;
    EXPECT_NE(output.find("One Card Selected"), std::string::npos) << output;
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;
}

TEST_F(QuillmereBinaryTest, ScreenshotWithoutFramesIsRefused) {
    EXPECT_EQ(quillmere("--screenshot '" + (dir / "x.png").string() + "'"), 2);
    EXPECT_NE(output.find("--screenshot needs --frames"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST_F(QuillmereBinaryTest, UnknownOptionOrSceneIsRefusedWithoutPlaying) {
    EXPECT_NE(quillmere("--no-such-option"), 0);
    EXPECT_NE(quillmere("--frames -3"), 0);
    if (haveDisplay()) {
        EXPECT_EQ(quillmere("--frames 1 --memory-prefs --scene NoSuchScene"), 2);
        EXPECT_NE(output.find("NoSuchScene"), std::string::npos) << output;
    }
}

TEST_F(QuillmereBinaryTest, HelpNamesTheOptions) {
    EXPECT_EQ(quillmere("--help"), 0);
    for (const char* option : {"--frames", "--screenshot", "--assets", "--seed", "--autoplay",
                               "play", "draws", "simulate"}) {
        EXPECT_NE(output.find(option), std::string::npos) << option << "\n" << output;
    }
}

}  // namespace
