// A match record that cannot be written to its file (here a folder stands in its place): the
// run says so and fails, the folder is left alone, and the copy the ledger keeps beside the
// match's row is kept all the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/commands/SimulateCommand.h"
#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "support/CommandRun.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Sets a folder at the path where the record should go, so opening it for writing fails whatever
// the user's permissions, even for root. Both tests then check the same aftermath through one
// helper, once for the command run in process and once for the built binary.
class RecordFileFaultsTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    fs::path dir = fs::temp_directory_path() /
                   ("quillmere-record-faults-" + std::to_string(std::random_device{}()));
    fs::path folder = dir / "match.rec";

    // The variable is cleared before each run, for this process and for the child the second test
    // starts, so an inherited value cannot affect which ledger is used. Creating `folder` also
    // creates `dir`, its parent.
    void SetUp() override {
        ::unsetenv("QUILLMERE_PLATFORM_DB");
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code, a failed cleanup does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The ledger beside the preferences: its one row, and the record kept beside it.
    void expectTheLedgerKeptTheRecord(std::uint64_t seed) {
        const tournament::Ledger ledger =
            tournament::Ledger::open(dir / tournament::Ledger::kFileName);
        const auto rows = ledger.all();
        // This has to stop the helper, as the lines below index the first row. It returns from the
        // helper alone, not from the calling test, so the call belongs last in a test.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].seed, seed);
        EXPECT_EQ(rows[0].outcome, "accepted");
        const auto kept = ledger.recordOf(rows[0].id);
        ASSERT_TRUE(kept.has_value()) << "the ledger's copy was lost with the file";
        // Parsing the kept copy shows it is a readable record of this very match, not merely some
        // bytes.
        EXPECT_EQ(MatchRecordFile::read(*kept).seed, seed);
        EXPECT_TRUE(fs::is_directory(folder));
        // An empty folder also rules out a temporary file left inside it.
        EXPECT_TRUE(fs::is_empty(folder));
    }
};

TEST_F(RecordFileFaultsTest, SimulateFailsWithTheReasonAndTheLedgerKeepsItsCopy) {
    const auto r = support::runCommand<SimulateCommand>(
        "simulate", {"--seed", "6", "--bot", "fast", "--prefs", (dir / "prefs.sqlite3").string(),
                     "--record", folder.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("could not write the record " + folder.string()), std::string::npos)
        << r.err;
    // The system's own text for opening a directory to write, so the message carries the real
    // cause.
    EXPECT_NE(r.err.find("Is a directory"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no result that reads as a success";
    expectTheLedgerKeptTheRecord(6);
}

TEST_F(RecordFileFaultsTest, TheWindowFailsWithTheReasonAndTheLedgerKeepsItsCopy) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    const fs::path output = dir / "out.txt";
    // Both streams go to one file, so the reason is found whichever of them it was printed on.
    const std::string command =
        "SDL_AUDIODRIVER=dummy '" + std::string(QUILLMERE_BINARY) +
        "' --seed 5 --autoplay --bot fast --match-time 4 --fixed-step --frames 900 --prefs '" +
        (dir / "prefs.sqlite3").string() + "' --record '" + folder.string() + "' > '" +
        output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // `system` returns an encoded wait status: the exit code counts only if the game exited by
    // itself, so a crash by signal cannot pass as code 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(output);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("could not write the record " + folder.string()), std::string::npos)
        << text;
    expectTheLedgerKeptTheRecord(5);
}

}  // namespace
}  // namespace game
