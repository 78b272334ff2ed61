/*
 * Runs the ledger command inside the test process against files in a temporary folder and checks
 * its exit code, its printed lines and its error text. Arguments go through a real CLI11 parser,
 * and the command writes to string streams instead of the console. One test fills a ledger through
 * the platform's own class and reads it back through the command; the other points the command at
 * a missing file and at one that is no ledger.
 */
#include "app/LedgerCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/services/Ledger.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct Printed {
    int code;
    std::string out, err;
};

// CLI11 takes a vector of arguments last first, so the list is reversed after the subcommand's
// name is put in front. Arguments it cannot parse throw out of here instead of giving a code.
Printed ledger(std::vector<std::string> args) {
    CLI::App parser;
    LedgerCommand command;
    command.addTo(parser);
    args.insert(args.begin(), "ledger");
    std::reverse(args.begin(), args.end());
    parser.parse(args);
    std::ostringstream out, err;
    const int code = command.run(out, err);
    return {code, out.str(), err.str()};
}

class LedgerCommandTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder =
        fs::temp_directory_path() / ("quillmere-ledger-command-" + std::to_string(::getpid()));
    qm::CaptureLog log;
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(LedgerCommandTest, PrintsOneJsonLinePerMatchOldestFirst) {
    {
        // The inner scope destroys this ledger before the command opens the same file.
        qm::Ledger written = qm::Ledger::open(folder / "platform.sqlite3");
        const auto id = written.add({.seed = 9,
                                     .difficulty = "1",
                                     .practice = true,
                                     .startedAt = "2026-12-23T20:00:00Z",
                                     .outcome = "playing"});
        written.recordSubmission(id, "1950", "accepted");
        // No seed and no practice flag: these must come out as a null seed and a "paid" entry.
        written.add({.difficulty = "0", .startedAt = "2026-12-23T20:10:00Z", .outcome = "playing"});
    }
    // Only the preferences path is given; the command has to find platform.sqlite3 in the same
    // folder.
    const Printed result = ledger({"--prefs", (folder / "prefs.sqlite3").string()});
    EXPECT_EQ(result.code, 0);
    std::istringstream lines(result.out);
    std::string first, second, none;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_EQ(
        first,
        R"({"id":1,"seed":9,"difficulty":"1","entry":"practice","started_at":"2026-12-23T20:00:00Z","score":"1950","outcome":"accepted","attempts":1})");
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
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the command reads it.
    std::ofstream(folder / "junk.db") << "plain text, not a ledger";
    const Printed junk = ledger({"--db", (folder / "junk.db").string()});
    EXPECT_EQ(junk.code, 2);
    EXPECT_NE(junk.err.find("is not a ledger"), std::string::npos);
}

}  // namespace
}  // namespace quill
