/*
 * Runs the `ledger` command inside the test process and checks its exit code, its standard output
 * and its error text against databases the tests prepare on disk. Each test builds its file in an
 * inner scope or a single statement, so the writer has closed it before the command opens it. The
 * cases run from a ledger with matches, through a file that does not exist and files that are no
 * ledger, to a ledger on a read-only disk. Exit code 0 covers both a listing and an absent file; 2
 * means the file was refused.
 */
#include "app/commands/LedgerCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "support/ReadOnlyFolder.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Printed {
    int code;
    std::string out, err;
};

// Parsing and running are separate steps here: a bad argument list throws out of `parse` and fails
// the test, while `code` is only what `run` returned.
Printed ledger(std::vector<std::string> args) {
    CLI::App parser;
    LedgerCommand command;
    command.addTo(parser);
    args.insert(args.begin(), "ledger");
    // CLI11's vector overload of `parse` takes arguments from the back, so the list is reversed to
    // let "ledger" be read first.
    std::reverse(args.begin(), args.end());
    parser.parse(args);
    std::ostringstream out, err;
    const int code = command.run(out, err);
    return {code, out.str(), err.str()};
}

class LedgerCommandTest : public ::testing::Test {
  protected:
    // The process id keeps test runs going on at the same time apart; SetUp still clears the
    // folder, since ids get reused.
    fs::path folder =
        fs::temp_directory_path() / ("quillmere-ledger-command-" + std::to_string(::getpid()));
    engine::CaptureLog log;
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(LedgerCommandTest, PrintsOneJsonLinePerMatchOldestFirst) {
    {
        // SetUp leaves no folder, so opening the ledger has to create it as well.
        tournament::Ledger written = tournament::Ledger::open(folder / "platform.sqlite3");
        const auto id = written.add({.seed = 9,
                                     .difficulty = "1",
                                     .practice = true,
                                     .startedAt = "2026-12-23T20:00:00Z",
                                     .outcome = "playing"});
        written.recordSubmission(id, "1950", "accepted");
        written.add({.difficulty = "0", .startedAt = "2026-12-23T20:10:00Z", .outcome = "playing"});
    }
    // Only the preferences path is given, and no such file exists: the command must find
    // platform.sqlite3 in the same folder.
    const Printed result = ledger({"--prefs", (folder / "prefs.sqlite3").string()});
    EXPECT_EQ(result.code, 0);
    std::istringstream lines(result.out);
    std::string first, second, none;
    std::getline(lines, first);
    std::getline(lines, second);
    // A third read must fail, which proves there were exactly two lines.
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_EQ(
        first,
        R"({"id":1,"seed":9,"difficulty":"1","entry":"practice","started_at":"2026-12-23T20:00:00Z","score":"1950","outcome":"accepted","attempts":1})");
    // The second match was added with neither a seed nor `practice`, so it prints a null seed and
    // the entry "paid".
    EXPECT_EQ(nlohmann::json::parse(second)["seed"], nullptr);
    EXPECT_EQ(nlohmann::json::parse(second)["entry"], "paid");
}

TEST_F(LedgerCommandTest, NoLedgerYetPrintsNothingAndAStrangerFileIsAnError) {
    const Printed missing = ledger({"--db", (folder / "none.sqlite3").string()});
    EXPECT_EQ(missing.code, 0);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("no ledger"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "none.sqlite3"));  // reading makes no file

    fs::create_directories(folder);
    std::ofstream(folder / "junk.db") << "plain text, not a ledger";
    const Printed junk = ledger({"--db", (folder / "junk.db").string()});
    EXPECT_EQ(junk.code, 2);
    EXPECT_NE(junk.err.find("is not a ledger"), std::string::npos);
}

// Binary mode keeps the comparison exact. A file that cannot be opened reads as an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mended: `ledger --db` opened the file for writing, so an unrelated database gained the ledger's
// tables. A command that only reads now changes nothing in a file that is not a ledger.
TEST_F(LedgerCommandTest, SomeoneElsesDatabaseIsRefusedAndLeftAsItWas) {
    fs::create_directories(folder);
    const fs::path other = folder / "other.sqlite3";
    {
        engine::prefs::SqliteDatabase db;
        ASSERT_EQ(db.open(other), SQLITE_OK);
        ASSERT_EQ(db.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');"),
                  SQLITE_OK);
    }
    const std::string before = bytesOf(other);
    const Printed result = ledger({"--db", other.string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("is not a ledger"), std::string::npos) << result.err;
    EXPECT_EQ(bytesOf(other), before) << "no table was added";
    // SQLite keeps its rollback journal beside the database under this suffix; one left here would
    // point to a write that was begun.
    EXPECT_FALSE(fs::exists(other.string() + "-journal"));
}

// Mended: a read-only ledger was "not a ledger" (exit 2); reading needs no write access.
TEST_F(LedgerCommandTest, AReadOnlyLedgerIsListed) {
    support::ReadOnlyFolder disk("quillmere-ledger-readonly");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    const fs::path file = disk.path() / "platform.sqlite3";
    {
        // As an older version left it: no match ids, commitments or owners yet.
        engine::prefs::SqliteDatabase old;
        ASSERT_EQ(old.open(file), SQLITE_OK);
        ASSERT_EQ(old.exec("CREATE TABLE matches (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " seed INTEGER, difficulty TEXT NOT NULL, entry TEXT NOT NULL,"
                           " started_at TEXT NOT NULL, score TEXT NOT NULL, outcome TEXT NOT NULL,"
                           " attempts INTEGER NOT NULL) STRICT;"
                           "INSERT INTO matches (seed, difficulty, entry, started_at, score,"
                           " outcome, attempts) VALUES (9, '2', 'paid', '2026-12-22T10:00:00Z',"
                           " '800', 'accepted', 1);"),
                  SQLITE_OK);
    }
    // The switch comes after the database is closed, because creating the table and its row needs
    // a writable disk. From here the command cannot upgrade the old table and must list it as it
    // stands.
    ASSERT_TRUE(disk.makeReadOnly());
    const Printed result = ledger({"--db", file.string()});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find(R"("score":"800","outcome":"accepted")"), std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace game
