// Every command that shows something it read (a record's field, a stored reminder, a stream's
// line, an option's value) shows it quoted: short, whatever its size, and with no escape sequence,
// control character or broken UTF-8 reaching the terminal, so no echo can paint the screen, fake a
// line or flood the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/commands/DrawsCommand.h"
#include "app/commands/RemindersCommand.h"
#include "app/commands/ReplayCommand.h"
#include "app/commands/VerifySeedCommand.h"
#include "platform/crypto/Sha256.h"
#include "platform/prefs/DataFiles.h"
#include "platform/services/Notifications.h"
#include "record/MatchRecordFile.h"
#include "record/SeedCommitment.h"
#include "support/CaseName.h"
#include "support/CommandRun.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Clears the screen, retitles the terminal, moves back over the line, opens a C1 CSI and breaks
// the encoding, then runs on for a megabyte. No blank and no line end: it fits any one field.
const std::string kHostile =
    "\x1b[2J\x1b]0;owned\x07\r\xc2\x9b"
    "31m\xff" +
    std::string(1 << 20, 'A');

// A record with one line changed and signed again, as someone who edits a record would.
std::string resigned(const std::string& from, const std::string& to) {
    MatchRecord record;
    record.matchId = "m";
    record.seed = 1;
    record.input.beginFrame(1.0 / 60);
    std::string text = MatchRecordFile::write(record);
    text = text.substr(0, text.rfind("sha256 "));
    text.replace(text.find(from), from.size(), to);
    return text + "sha256 " + engine::sha256Hex(text) + "\n";
}

struct Echo {
    const char* description;
    // Runs the command on the hostile text, in a folder of its own; returns all it printed.
    std::function<support::CommandResult(const fs::path& dir)> run;
};

void PrintTo(const Echo& e, std::ostream* os) {
    *os << e.description;
}

class UntrustedEcho : public ::testing::TestWithParam<Echo> {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("quillmere-echo-" + std::to_string(std::random_device{}()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST_P(UntrustedEcho, IsQuotedShortAndEscaped) {
    const support::CommandResult r = GetParam().run(dir);
    const std::string printed = r.out + r.err;
    EXPECT_LT(printed.size(), 2000u) << "the whole field was echoed";
    // The hostile text holds no valid UTF-8 beyond ASCII: all that shows of it is plain ASCII.
    for (const char c : printed) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f))
            << "byte " << int{byte} << " reached the terminal in: " << printed.substr(0, 300);
    }
    EXPECT_NE(printed.find("\\x1b[2J\\x1b]0;owned\\x07\\x0d\\xc2\\x9b31m\\xff"), std::string::npos)
        << printed.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UntrustedEcho,
    ::testing::Values(
        Echo{"replay, a field of no known value",
             [](const fs::path& dir) {
                 std::ofstream(dir / "a.rec") << resigned("is-cash absent", "is-cash " + kHostile);
                 return support::runCommand<ReplayCommand>("replay", {(dir / "a.rec").string()});
             }},
        Echo{"replay, a line of no known kind",
             [](const fs::path& dir) {
                 std::ofstream(dir / "a.rec") << resigned("player ", kHostile + "\nplayer ");
                 return support::runCommand<ReplayCommand>("replay", {(dir / "a.rec").string()});
             }},
        Echo{"verify-seed, a commitment that is no digest",
             [](const fs::path&) {
                 return support::runCommand<VerifySeedCommand>(
                     "verify-seed", {"--seed", "1", "--match-id", "m", "--commitment", kHostile});
             }},
        Echo{"verify-seed, a match id that does not match",
             [](const fs::path&) {
                 return support::runCommand<VerifySeedCommand>(
                     "verify-seed", {"--seed", "1", "--match-id", kHostile, "--commitment",
                                     SeedCommitment::of(1, "m")});
             }},
        Echo{"verify-seed, a match id that matches",
             [](const fs::path&) {
                 return support::runCommand<VerifySeedCommand>(
                     "verify-seed", {"--seed", "1", "--match-id", kHostile, "--commitment",
                                     SeedCommitment::of(1, kHostile)});
             }},
        Echo{"reminders, a stored title, text and channel",
             [](const fs::path& dir) {
                 {
                     engine::DesktopNotifications store(dir / engine::kRemindersFileName);
                     store.send({.title = kHostile,
                                 .text = kHostile,
                                 .fireTime = engine::WallClock::now(),
                                 .channel = kHostile});
                 }
                 return support::runCommand<RemindersCommand>(
                     "reminders", {"--prefs", (dir / "prefs.sqlite3").string()});
             }},
        Echo{"draws, a stream line that is no number",
             [](const fs::path& dir) {
                 std::ofstream(dir / "s.stream") << "0.5\n" << kHostile.substr(0, 40) << "\n";
                 return support::runCommand<DrawsCommand>(
                     "draws", {"--stream", (dir / "s.stream").string()});
             }}),
    [](const auto& info) { return support::caseName(info.param.description); });

}  // namespace
}  // namespace game
