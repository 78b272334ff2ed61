// Which game a binary is: the version and revision it answers with and writes first in its log.
#include "app/BuildInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "platform/backend/sdl/SdlSceneTest.h"

namespace game {
namespace {

// The code stays -1 when the command could not be started or did not exit normally, so neither
// case can pass for an exit code of 0.
struct Outcome {
    int code = -1;
    std::string output;
};
// Runs the built game with these arguments; what it printed (stdout and the log, or with
// `logOnly` the log alone) and its exit code.
Outcome quillmere(const std::string& arguments, bool logOnly = false) {
    // The order of the redirections matters: "2>&1 >/dev/null" points the log at the pipe first
    // and only then drops standard output. Turned round, both would go to /dev/null.
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(QUILLMERE_BINARY) + "' " +
                                arguments + (logOnly ? " 2>&1 >/dev/null" : " 2>&1");
    Outcome run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        run.output.append(buffer, n);
    // pclose waits for the game and returns its wait status. The pointer is released first, or its
    // deleter would close the same pipe again.
    const int status = pclose(pipe.release());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string firstLine(const std::string& text) {
    // Text without a line break comes back whole, since find then gives npos.
    return text.substr(0, text.find('\n'));
}

TEST(BuildInfo, BannerNamesTheVersionAndARevisionFromGitOrUnknown) {
    EXPECT_TRUE(std::regex_match(BuildInfo::version(), std::regex(R"(\d+\.\d+\.\d+)")))
        << BuildInfo::version();
    // regex_match must cover the whole text, so "-dirty" may follow only the twelve hex digits:
    // "unknown-dirty" would fail.
    EXPECT_TRUE(
        std::regex_match(BuildInfo::revision(), std::regex(R"([0-9a-f]{12}(-dirty)?|unknown)")))
        << BuildInfo::revision();
    EXPECT_EQ(BuildInfo::banner(), std::string("Quillmere ") + BuildInfo::version() +
                                       " (revision " + BuildInfo::revision() + ")");
}

TEST(BuildInfo, VersionOptionPrintsTheBannerAndOpensNothing) {
    const Outcome run = quillmere("--version");
    EXPECT_EQ(run.code, 0);
    // The output holds the log too, so a single logged line would break this equality.
    EXPECT_EQ(run.output, BuildInfo::banner() + "\n");
    EXPECT_NE(quillmere("--help").output.find("--version"), std::string::npos);
}

TEST(BuildInfo, TheLogsFirstLineIsTheBannerForEveryCommand) {
    EXPECT_EQ(firstLine(quillmere("simulate --seed 2 --bot fast", true).output),
              BuildInfo::banner());
    EXPECT_EQ(firstLine(quillmere("draws --seed 2", true).output), BuildInfo::banner());
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const Outcome window = quillmere("--frames 1 --memory-prefs", true);
    EXPECT_EQ(window.code, 0) << window.output;
    EXPECT_EQ(firstLine(window.output), BuildInfo::banner());
}

}  // namespace
}  // namespace game
