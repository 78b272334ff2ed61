// The game's command line, run as the player (or a script) runs it: the built binary.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
#include "support/DeviceNodes.h"
#include "support/FifoTap.h"
#include "support/Temporaries.h"

namespace {

class QuillmereBinaryTest : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-app-" + std::to_string(std::random_device{}()));
    std::string output;          // what it printed, its standard output first
    std::string standardOutput;  // its standard output alone: the command's result

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the game with these arguments and returns its exit code; its output lands in `output`.
    // `shell` goes first, to set limits for the run.
    int quillmere(const std::string& arguments, const std::string& shell = "") {
        const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        // The art cache too stays inside the test's folder.
        const std::string command = shell + "SDL_AUDIODRIVER=dummy QUILLMERE_ART_CACHE='" +
                                    (dir / "art").string() + "' '" + std::string(QUILLMERE_BINARY) +
                                    "' " + arguments + " > '" + out.string() + "' 2> '" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        standardOutput = read(out);
        output = standardOutput + read(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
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
    engine::SurfacePtr picture(IMG_Load(shot.string().c_str()));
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
    engine::SurfacePtr picture(IMG_Load(shot.string().c_str()));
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

// Mended: from the menu a --seed was dropped without a word and the lobby dealt a fresh match,
// so the whole road could not be played on a known match (the browser's test plays it).
TEST_F(QuillmereBinaryTest, FromTheMenuTheSeedIsTheLobbysFirstMatch) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    ASSERT_EQ(quillmere("--scene Menu --seed 2021 --autoplay --bot fast --fixed-step --frames 400 "
                        "--memory-prefs"),
              0)
        << output;
    EXPECT_NE(output.find("The platform's lobby opens"), std::string::npos) << output;
    EXPECT_NE(output.find("Match seed 2021\n"), std::string::npos) << output;
}

TEST_F(QuillmereBinaryTest, AShortMatchWithRefusedScoresAndBrokenAdsStillEndsByItself) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    // The bot presses the summary's button; the game leaves once the third attempt is accepted.
    ASSERT_EQ(quillmere("--seed 3 --autoplay --bot fast --match-time 1 --submit-failures 2 "
                        "--ads-fault init --frames 3000 --memory-prefs"),
              0)
        << output;
    EXPECT_NE(output.find("Fail: no connection (test failure 2 of 2)"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Init Failed: [INITIALIZATION_FAILED]"), std::string::npos) << output;
    EXPECT_NE(output.find("Success"), std::string::npos) << output;
}

// Mended: a match whose window closed mid-match left no row in the ledger while "gameplayed"
// counted it, so a player could walk away from a bad deal without a trace.
TEST_F(QuillmereBinaryTest, AWindowClosedMidMatchLeavesItsMatchForfeitedWithItsScore) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path prefs = dir / "prefs.sqlite3";
    // 900 frames: the bot has scored, the clock is far from out.
    ASSERT_EQ(quillmere("--seed 5 --autoplay --fixed-step --frames 900 --width 270 --height 480 "
                        "--prefs '" +
                        prefs.string() + "'"),
              0)
        << output;
    ASSERT_EQ(quillmere("ledger --prefs '" + prefs.string() + "'"), 0) << output;
    const auto row = nlohmann::json::parse(standardOutput);
    EXPECT_EQ(row["seed"], 5);
    EXPECT_EQ(row["outcome"], "forfeited");
    EXPECT_GT(std::stoi(row["score"].get<std::string>()), 0) << "the score it had when left";
    EXPECT_EQ(engine::Prefs::open(prefs).getInt("gameplayed", 0), 1)
        << "counted, and in the ledger";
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
        EXPECT_NE(output.find("Gallery"), std::string::npos) << output;
    }
}

// A platform server deals its tournaments' seed, scene and clock: options that would name the
// device's own are refused before any window opens, with the reason.
TEST_F(QuillmereBinaryTest, ServerPlayRefusesTheOptionsOfADevicesOwnMatch) {
    const struct {
        const char* options;
        const char* reason;
    } cases[] = {
        {"--seed 3", "deals the seed"},
        {"--scene PlumoraScene", "start from its lobby"},
        {"--match-time 8", "120 s clock"},
        {"--submit-failures 2", "only the local platform"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            quillmere("--memory-prefs --platform http://127.0.0.1:1 " + std::string(c.options)), 2)
            << c.options;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.options << "\n" << output;
    }
    if (haveDisplay()) {
        EXPECT_EQ(quillmere("--frames 1 --memory-prefs --platform ftp://example"), 2);
        EXPECT_NE(output.find("--platform: "), std::string::npos) << output;
    }
}

// A value the game cannot take is echoed back escaped: it cannot retitle or clear the terminal.
TEST_F(QuillmereBinaryTest, AnOptionsValueIsEchoedWithItsControlsEscaped) {
    struct Case {
        const char* arguments;  // printf makes the bytes: the shell here is sh
        bool window;
    };
    for (const Case c :
         {Case{"simulate --seed 1 --bot \"$(printf '\\033]0;owned\\007')\"", false},
          Case{"--frames 1 --memory-prefs --scene \"$(printf '\\033[2J')\"", true}}) {
        if (c.window && !haveDisplay()) continue;
        EXPECT_EQ(quillmere(c.arguments), 2) << output;
        EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
        EXPECT_NE(output.find("\\x1b"), std::string::npos) << output;
    }
}

// NaN passes any range check and an infinity is no length: both are refused as they are read,
// quoted, before a window opens or a record could keep them.
class NonFiniteMatchTime : public QuillmereBinaryTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(NonFiniteMatchTime, IsRefusedWithExitTwoAndAQuote) {
    EXPECT_EQ(quillmere(std::string("--frames 1 --memory-prefs --match-time '") + GetParam() + "'"),
              2)
        << output;
    EXPECT_NE(
        output.find("--match-time: \"" + std::string(GetParam()) + "\" is not a finite number"),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("Quillmere "), std::string::npos) << "the game started: " << output;
}

INSTANTIATE_TEST_SUITE_P(Values, NonFiniteMatchTime,
                         ::testing::Values("nan", "NaN", "-nan", "nan(7)", "inf", "-inf",
                                           "infinity", "1e999"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(QuillmereBinaryTest, HelpNamesTheOptions) {
    EXPECT_EQ(quillmere("--help"), 0);
    for (const char* option :
         {"--frames", "--screenshot", "--assets", "--seed", "--autoplay", "--match-time",
          "--submit-failures", "--ads-fault", "play", "draws", "simulate", "ledger",
          "Menu (the default)", "PlumoraScene", "Gallery"}) {
        EXPECT_NE(output.find(option), std::string::npos) << option << "\n" << output;
    }
}

// What the game writes goes where the player sends it: a FIFO (a pipeline's reader) gets the
// whole file as it is written, and the FIFO is still a FIFO afterwards, never replaced by a file.
struct WriterCase {
    const char* name;
    const char* arguments;  // "{target}": the FIFO
    const char* starts;     // how the file begins
    bool window;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << "quillmere " << c.arguments;
}

class IntoAFifo : public QuillmereBinaryTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(IntoAFifo, TheReaderGetsTheWholeFileAndTheFifoStays) {
    const WriterCase& c = GetParam();
    if (c.window && !haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path fifo = dir / "target";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    support::FifoTap reader(fifo);
    std::string arguments = c.arguments;
    arguments.replace(arguments.find("{target}"), 8, "'" + fifo.string() + "'");
    EXPECT_EQ(quillmere(arguments), 0) << output;
    const std::string got = reader.finish();
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo)
        << "the FIFO was replaced";
    EXPECT_EQ(got.substr(0, std::string_view(c.starts).size()), c.starts) << got.size();
}

INSTANTIATE_TEST_SUITE_P(
    Writers, IntoAFifo,
    ::testing::Values(
        WriterCase{"SimulatesRecord", "simulate --seed 2 --bot fast --record {target}",
                   "quillmere-record 2\n", false},
        WriterCase{"TheWindowsRecord",
                   "--seed 5 --autoplay --bot fast --match-time 4 --fixed-step --frames 900 "
                   "--memory-prefs --record {target}",
                   "quillmere-record 2\n", true},
        WriterCase{"AScreenshot", "--frames 2 --memory-prefs --screenshot {target}", "\x89PNG",
                   true},
        WriterCase{"TheDrawDump", "--frames 2 --memory-prefs --dump-draws {target}", "window ",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// A draw dump is checked write by write: a device with no room fails the run, and says so.
TEST_F(QuillmereBinaryTest, ADrawDumpThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path full = support::fullDevice(dir);
    EXPECT_EQ(quillmere("--frames 3 --memory-prefs --dump-draws '" + full.string() + "'"), 1)
        << output;
    EXPECT_NE(output.find("Could not write the draw dump " + full.string() +
                          " (write: No space left on device)"),
              std::string::npos)
        << output;
}

// A screenshot is written beside the old one and renamed over it, so one that cannot be written
// (here a file-size limit stands in for a full disk) leaves the old picture as it was.
TEST_F(QuillmereBinaryTest, AScreenshotThatCannotBeWrittenKeepsTheOldOne) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const std::filesystem::path shot = dir / "shot.png";
    std::ofstream(shot) << "the old picture";
    // Ignored, the limit's signal turns into a failed write; 8 KiB holds no picture of the menu.
    EXPECT_EQ(quillmere("--frames 2 --memory-prefs --screenshot '" + shot.string() + "'",
                        "trap '' XFSZ; ulimit -f 16; "),
              2)
        << output;
    EXPECT_EQ(read(shot), "the old picture");
    EXPECT_TRUE(support::temporariesBeside(shot).empty());
}

enum class Exit {
    Success,   // 0
    BadInput,  // 2: the input's fault, said on standard error
    Failure,   // anything but 0
};

struct ExitCase {
    const char* name;
    const char* arguments;  // "{dir}": the test's own folder; "{support}": tests/support
    Exit expected;
    bool window;  // opens the window: needs a display
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << "quillmere " << c.arguments;
}

class ExitCodeTest : public QuillmereBinaryTest, public ::testing::WithParamInterface<ExitCase> {};

// Scripts and verifiers go by the exit code alone: it must come out of main as the command meant.
TEST_P(ExitCodeTest, TheExitCodeSaysWhetherTheCommandDidItsJob) {
    const ExitCase& c = GetParam();
    if (c.window && !haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    std::ofstream(dir / "short.stream") << "0.5\n0.5\n";
    std::string arguments = c.arguments;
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
    if (c.expected != Exit::Success) {
        EXPECT_EQ(standardOutput, "") << "a command that failed printed a result";
    } else if (!c.window) {
        const auto result = nlohmann::json::parse(standardOutput, nullptr, false);
        ASSERT_TRUE(result.is_object()) << standardOutput;
        if (std::string_view(c.arguments).starts_with("simulate")) {
            EXPECT_TRUE(result.value("ended", false)) << "exit code 0 for a match that never ended";
        }
    }
}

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
