/*
 * Runs the verify command inside the test process on ledgers that simulate has filled, and checks
 * its exit code and the JSON lines it prints. The fixture gives each test an empty folder;
 * simulateSeeds adds matches, and a test may then spoil rows by SQL or add its own through the
 * ledger. Rows that replay to their stored score print nothing. A row that disagrees gives exit
 * code 3, rows that cannot be verified are listed with exit code 0, and a missing or foreign
 * ledger gives 2.
 */
#include "app/VerifyCommand.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SimulateCommand.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/services/Ledger.h"
#include "support/CommandRun.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using Result = support::CommandResult;

Result verify(std::vector<std::string> args) {
    return support::runCommand<VerifyCommand>("verify", std::move(args));
}

class VerifyCommandTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, which is why SetUp removes the folder before creating it.
    fs::path folder =
        fs::temp_directory_path() / ("quillmere-verify-" + std::to_string(::getpid()));
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path db = folder / qm::Ledger::kFileName;
    qm::CaptureLog log;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Each match with preferences of its own (a first game, as a replay plays it: stored
    // state such as the games played is not in the record), all in the one ledger.
    void simulateSeeds(std::initializer_list<const char*> seeds) {
        ::setenv("QUILLMERE_PLATFORM_DB", db.c_str(), 1);
        for (const char* seed : seeds) {
            const fs::path own = folder / (std::string("prefs-") + seed + ".sqlite3");
            const Result r = support::runCommand<SimulateCommand>(
                "simulate", {"--seed", seed, "--bot", "sloppy", "--prefs", own.string()});
            ASSERT_EQ(r.code, 0) << r.err;
        }
        ::unsetenv("QUILLMERE_PLATFORM_DB");
    }
    // Changes the table directly, bypassing the ledger's own methods, as a hand edit would. Both
    // open and exec report success as 0.
    void sql(const std::string& statement) {
        qm::prefs::SqliteDatabase handle;
        ASSERT_EQ(handle.open(db), 0);
        ASSERT_EQ(handle.exec(statement), 0) << statement;
    }
};

TEST_F(VerifyCommandTest, SimulatedMatchesAgreeUntilARowsScoreIsEditedByHand) {
    // The ledger starts empty and the matches run one after another, so seeds 11 to 14 become rows
    // 1 to 4 and row 3 is seed 13.
    simulateSeeds({"11", "12", "13", "14"});
    const Result clean = verify({"--db", db.string(), "--jobs", "2"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_EQ(clean.out, "");

    // Only the score changes; the row's record stays as played, so the replay still arrives at the
    // old score and the two differ.
    sql("UPDATE matches SET score = '999999' WHERE id = 3");
    const Result edited = verify({"--db", db.string(), "--jobs", "3"});
    EXPECT_EQ(edited.code, 3) << edited.err;
    // The parser throws on text after the first JSON value, so a second line would fail the test
    // here.
    const auto line = nlohmann::json::parse(edited.out);  // exactly one line
    EXPECT_EQ(line["id"], 3);
    EXPECT_EQ(line["seed"], 13);
    EXPECT_EQ(line["score"], "999999");
    EXPECT_EQ(line["status"], "disagrees");
    EXPECT_NE(line["replayed"], "999999");
    // Every shard checks its own slice: only the one holding row 3 finds it.
    std::string joined;
    // With four rows, shard 1/2 takes rows 1 and 2 and shard 2/2 takes rows 3 and 4. The outputs
    // put together must equal that of the run without shards.
    for (const char* shard : {"1/2", "2/2"}) {
        const Result part = verify({"--db", db.string(), "--shard", shard});
        // One side is made a std::string so that the texts are compared; two char pointers would
        // compare addresses.
        EXPECT_EQ(part.code, shard == std::string("2/2") ? 3 : 0) << shard;
        joined += part.out;
    }
    EXPECT_EQ(joined, edited.out);
}

TEST_F(VerifyCommandTest, RowsWithoutAUsableRecordAreListedButDoNotFail) {
    simulateSeeds({"21"});
    {
        // The inner block destroys this ledger object before verify opens the same file.
        qm::Ledger ledger = qm::Ledger::open(db);
        // This row has an accepted score but no record, while the next has a record that cannot be
        // read. They follow seed 21's row, so their ids are 2 and 3.
        const auto bare = ledger.add({.seed = 5, .difficulty = "0", .outcome = "playing"});
        ledger.recordSubmission(bare, "1200", "accepted");
        const auto broken = ledger.add({.seed = 6, .difficulty = "0", .outcome = "playing"});
        ledger.attachRecord(broken, "quillmere-record 1\nnot a record\n");
    }
    const Result r = verify({"--db", db.string(), "--jobs", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second, none;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // A third line would mean that row 1, which agrees, had been listed as well.
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_EQ(nlohmann::json::parse(first)["id"], 2);
    EXPECT_EQ(nlohmann::json::parse(first)["status"], "unverifiable");
    EXPECT_EQ(nlohmann::json::parse(second)["id"], 3);
    EXPECT_EQ(nlohmann::json::parse(second)["status"], "unverifiable");
}

TEST_F(VerifyCommandTest, AMissingOrStrangerLedgerIsExitTwo) {
    EXPECT_EQ(verify({"--db", (folder / "none.sqlite3").string()}).code, 2);
    // SQLite by default creates a missing database when it opens one, so looking at a wrong path
    // must not leave a new file there.
    EXPECT_FALSE(fs::exists(folder / "none.sqlite3"));
    std::ofstream(folder / "junk.db") << "plain text, not a ledger";
    const Result junk = verify({"--db", (folder / "junk.db").string()});
    EXPECT_EQ(junk.code, 2);
    EXPECT_NE(junk.err.find("not a ledger"), std::string::npos);
    EXPECT_EQ(verify({"--db", db.string(), "--shard", "3/2"}).code, 2);
}

}  // namespace
}  // namespace quill
