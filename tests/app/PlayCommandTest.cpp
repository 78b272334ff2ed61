// The game's command line, run as the player (or a script) runs it: the built binary.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/prefs/Prefs.h"

namespace {

// Gives each test a folder of its own and runs the built binary through the shell, with its
// standard output and standard error kept in separate files. Tests parse standardOutput when they
// want the command's result, and search output when the log matters too.
class QuillmereBinaryTest : public ::testing::Test {
  protected:
    // The random suffix keeps test processes that run side by side out of each other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-app-" + std::to_string(std::random_device{}()));
    // The two streams are joined end to end, not in the order they were written, so positions in
    // this text say nothing about timing between them.
    std::string output;          // what it printed, its standard output first
    std::string standardOutput;  // its standard output alone: the command's result

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the game with these arguments and returns its exit code; its output lands in `output`.
    int quillmere(const std::string& arguments) {
        // Both files are truncated by each run, so the two strings describe the latest call only;
        // copy what you need before calling again. Paths are put in single quotes for the shell,
        // which means that the arguments must quote their own paths likewise.
        const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        // The art cache too stays inside the test's folder.
        const std::string command = "SDL_AUDIODRIVER=dummy QUILLMERE_ART_CACHE='" +
                                    (dir / "art").string() + "' '" + std::string(QUILLMERE_BINARY) +
                                    "' " + arguments + " > '" + out.string() + "' 2> '" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        standardOutput = read(out);
        output = standardOutput + read(err);
        // std::system returns a wait status, not the exit code: 2 from the game has to be unpacked
        // with WEXITSTATUS. An abnormal end gives -1, which no expected code equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(QuillmereBinaryTest, ScreenshotModeRunsTheFramesSavesAPngAndQuits) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path shot = dir / "match.png";
    ASSERT_EQ(quillmere("--frames 3 --screenshot '" + shot.string() + "' --memory-prefs"), 0)
        << output;
    qm::SurfacePtr picture(IMG_Load(shot.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    // No size was asked for, so this pins the default picture size of 540 by 960.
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
    // Half the default width, which shows that the size options reach the picture when given after
    // the play command.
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

TEST_F(QuillmereBinaryTest, AShortMatchWithRefusedScoresAndBrokenAdsStillEndsByItself) {
    // The frame count bounds the run, so a match that gets stuck cannot hang the test; the log
    // lines below show how far it came.
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // The bot presses the summary's button; the game leaves once the third attempt is accepted.
    ASSERT_EQ(quillmere("--seed 3 --autoplay --bot fast --match-time 1 --submit-failures 2 "
                        "--ads-fault init --frames 3000 --memory-prefs"),
              0)
        << output;
    // This line belongs to the second refusal, so finding it shows that the score was sent again
    // after the first one.
    EXPECT_NE(output.find("Fail: no connection (test failure 2 of 2)"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Init Failed: [INITIALIZATION_FAILED]"), std::string::npos) << output;
    EXPECT_NE(output.find("Success"), std::string::npos) << output;
}

// Mended: a match whose window closed mid-match left no row in the ledger while "gameplayed"
// counted it, so a player could walk away from a bad deal without a trace.
TEST_F(QuillmereBinaryTest, AWindowClosedMidMatchLeavesItsMatchForfeitedWithItsScore) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // A prefs file on disk is needed here instead of --memory-prefs: the ledger command and
    // Prefs::open below read what the first process left behind.
    const std::filesystem::path prefs = dir / "prefs.sqlite3";
    // 900 frames: the bot has scored, the clock is far from out.
    ASSERT_EQ(quillmere("--seed 5 --autoplay --fixed-step --frames 900 --width 270 --height 480 "
                        "--prefs '" +
                        prefs.string() + "'"),
              0)
        << output;
    ASSERT_EQ(quillmere("ledger --prefs '" + prefs.string() + "'"), 0) << output;
    // parse accepts exactly one JSON value, so this also fails if the ledger prints no match or
    // more than one. Only standard output is parsed, because log text would break it.
    const auto row = nlohmann::json::parse(standardOutput);
    EXPECT_EQ(row["seed"], 5);
    EXPECT_EQ(row["outcome"], "forfeited");
    // The score is stored as text, hence the conversion before comparing.
    EXPECT_GT(std::stoi(row["score"].get<std::string>()), 0) << "the score it had when left";
    EXPECT_EQ(qm::Prefs::open(prefs).getInt("gameplayed", 0), 1) << "counted, and in the ledger";
}

TEST_F(QuillmereBinaryTest, ScreenshotWithoutFramesIsRefused) {
    EXPECT_EQ(quillmere("--screenshot '" + (dir / "x.png").string() + "'"), 2);
    EXPECT_NE(output.find("--screenshot needs --frames"), std::string::npos) << output;
    // The refusal must come before anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST_F(QuillmereBinaryTest, UnknownOptionOrSceneIsRefusedWithoutPlaying) {
    // For these two only a nonzero code is required; the exact value is left open.
    EXPECT_NE(quillmere("--no-such-option"), 0);
    EXPECT_NE(quillmere("--frames -3"), 0);
    // The unknown scene is tried only with a display. The message must repeat the wrong name and
    // also offer a known one, such as Gallery.
    if (haveDisplay()) {
        EXPECT_EQ(quillmere("--frames 1 --memory-prefs --scene NoSuchScene"), 2);
        EXPECT_NE(output.find("NoSuchScene"), std::string::npos) << output;
        EXPECT_NE(output.find("Gallery"), std::string::npos) << output;
    }
}

TEST_F(QuillmereBinaryTest, HelpNamesTheOptions) {
    EXPECT_EQ(quillmere("--help"), 0);
    // The list mixes options, subcommands and scene names: anything a player can type should be
    // found in the help.
    for (const char* option :
         {"--frames", "--screenshot", "--assets", "--seed", "--autoplay", "--match-time",
          "--submit-failures", "--ads-fault", "play", "draws", "simulate", "ledger",
          "Menu (the default)", "PlumoraScene", "Gallery"}) {
        EXPECT_NE(output.find(option), std::string::npos) << option << "\n" << output;
    }
}

enum class Exit {
    Success,   // 0
    BadInput,  // 2: the input's fault, said on standard error
    Failure,   // anything but 0
};

// One command line and what its exit code must say. The strings are literals, so the plain
// pointers stay valid for the whole run.
struct ExitCase {
    const char* name;
    const char* arguments;  // "{dir}": the test's own folder; "{support}": tests/support
    Exit expected;
    // It also decides how a success is checked: a window run has no JSON result to parse.
    bool window;  // opens the window: needs a display
};

// GoogleTest finds this by argument-dependent lookup and shows the command line for a failing case
// instead of the struct's raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << "quillmere " << c.arguments;
}

// Takes quillmere() and the folder from the fixture, and adds only the parameter, so the plain
// tests above are not repeated for each case.
class ExitCodeTest : public QuillmereBinaryTest, public ::testing::WithParamInterface<ExitCase> {};

// Scripts and verifiers go by the exit code alone: it must come out of main as the command meant.
TEST_P(ExitCodeTest, TheExitCodeSaysWhetherTheCommandDidItsJob) {
    const ExitCase& c = GetParam();
    if (c.window && !haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // Two values are far fewer than a match draws, so a case that reads this file runs out of
    // stream. It is written for every case, whether used or not.
    std::ofstream(dir / "short.stream") << "0.5\n0.5\n";
    std::string arguments = c.arguments;
    // Fills in the placeholders: '{dir}/none.stream' becomes a path in this test's folder. Only
    // the first occurrence of each name is replaced, so an argument line can use each of them
    // once.
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"{dir}", dir.string()},
                                     {"{support}", QUILLMERE_TEST_SUPPORT_DIR}}) {
        if (const auto at = arguments.find(name); at != std::string::npos)
            arguments.replace(at, name.size(), path);
    }

    const int code = quillmere(arguments);
    switch (c.expected) {
        case Exit::Success:
            EXPECT_EQ(code, 0) << output;
            break;
        case Exit::BadInput:
            EXPECT_EQ(code, 2) << output;
            break;
        case Exit::Failure:
            EXPECT_NE(code, 0) << output;
            break;
    }
    // A script that captures standard output must not mistake part of a failed run for a result;
    // the complaint belongs on standard error.
    if (c.expected != Exit::Success) {
        EXPECT_EQ(standardOutput, "") << "a command that failed printed a result";
    } else if (!c.window) {
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so
        // the assertion fails and shows the text instead of throwing.
        const auto result = nlohmann::json::parse(standardOutput, nullptr, false);
        ASSERT_TRUE(result.is_object()) << standardOutput;
        if (std::string_view(c.arguments).starts_with("simulate")) {
            // A missing "ended" counts as false, so a result without that key fails too.
            EXPECT_TRUE(result.value("ended", false)) << "exit code 0 for a match that never ended";
        }
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// WindowFramesThatAreNoNumber is marked as needing no window because its arguments are to be
// refused before one opens, which lets it run without a display.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExitCodeTest,
    ::testing::Values(
        ExitCase{"SimulateAMatchThatEnds", "simulate --seed 3 --bot fast", Exit::Success, false},
        ExitCase{"SimulateWithoutASeed", "simulate", Exit::Failure, false},
        ExitCase{"SimulateASeedThatIsNoNumber", "simulate --seed abc", Exit::Failure, false},
        ExitCase{"SimulateAnUnknownBot", "simulate --seed 3 --bot nobody", Exit::Failure, false},
        ExitCase{"SimulateADifficultyOutOfRange", "simulate --seed 3 --difficulty 9", Exit::Failure,
                 false},
        ExitCase{"DrawsFromASeed", "draws --seed 42", Exit::Success, false},
        ExitCase{"DrawsFromAStreamFile", "draws --stream '{support}/golden/steps.stream'",
                 Exit::Success, false},
        ExitCase{"DrawsFromAMissingStreamFile", "draws --stream '{dir}/none.stream'",
                 Exit::BadInput, false},
        ExitCase{"DrawsFromAStreamThatRunsOut", "draws --stream '{dir}/short.stream'",
                 Exit::BadInput, false},
        ExitCase{"DrawsWithoutASource", "draws", Exit::Failure, false},
        ExitCase{"DrawsFromASeedAndAStream", "draws --seed 1 --stream '{dir}/short.stream'",
                 Exit::Failure, false},
        ExitCase{"WindowForSomeFrames", "--frames 2 --memory-prefs", Exit::Success, true},
        ExitCase{"WindowFramesThatAreNoNumber", "--frames abc --memory-prefs", Exit::Failure,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
