#include "app/commands/VerifyCommand.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "platform/crypto/Sha256.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "record/MatchRecordFile.h"
#include "record/RecordBounds.h"
#include "record/SeedCommitment.h"
#include "support/CaseName.h"
#include "support/CommandRun.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Result = support::CommandResult;

Result verify(std::vector<std::string> args) {
    return support::runCommand<VerifyCommand>("verify", std::move(args));
}

class VerifyCommandTest : public ::testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() / ("quillmere-verify-" + std::to_string(::getpid()));
    fs::path db = folder / tournament::Ledger::kFileName;
    engine::CaptureLog log;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Matches in the one ledger, each on preferences of its own (every one a device's first
    // game) or all on one file, one after another, as a device plays them.
    void simulateSeeds(const std::vector<std::string>& seeds, bool onePrefsFile = false) {
        ::setenv("QUILLMERE_PLATFORM_DB", db.c_str(), 1);
        for (const std::string& seed : seeds) {
            const fs::path own = folder / ("prefs-" + (onePrefsFile ? "all" : seed) + ".sqlite3");
            const Result r = support::runCommand<SimulateCommand>(
                "simulate", {"--seed", seed, "--bot", "sloppy", "--prefs", own.string()});
            ASSERT_EQ(r.code, 0) << r.err;
        }
        ::unsetenv("QUILLMERE_PLATFORM_DB");
    }
    void sql(const std::string& statement) {
        engine::prefs::SqliteDatabase handle;
        ASSERT_EQ(handle.open(db), 0);
        ASSERT_EQ(handle.exec(statement), 0) << statement;
    }
};

TEST_F(VerifyCommandTest, SimulatedMatchesAgreeUntilARowsScoreIsEditedByHand) {
    simulateSeeds({"11", "12", "13", "14"});
    const Result clean = verify({"--db", db.string(), "--jobs", "2"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_EQ(clean.out, "");

    sql("UPDATE matches SET score = '999999' WHERE id = 3");
    const Result edited = verify({"--db", db.string(), "--jobs", "3"});
    EXPECT_EQ(edited.code, 3) << edited.err;
    const auto line = nlohmann::json::parse(edited.out);  // exactly one line
    EXPECT_EQ(line["id"], 3);
    EXPECT_EQ(line["seed"], 13);
    EXPECT_EQ(line["score"], "999999");
    EXPECT_EQ(line["status"], "disagrees");
    EXPECT_NE(line["replayed"], "999999");
    // Every shard checks its own slice: only the one holding row 3 finds it.
    std::string joined;
    for (const char* shard : {"1/2", "2/2"}) {
        const Result part = verify({"--db", db.string(), "--shard", shard});
        EXPECT_EQ(part.code, shard == std::string("2/2") ? 3 : 0) << shard;
        joined += part.out;
    }
    EXPECT_EQ(joined, edited.out);
}

// A row without a record is listed by the shard that checks it, so the shards' lists together
// show which rows each split checked: every one exactly once, each shard's last row too.
TEST_F(VerifyCommandTest, EveryRowIsCheckedByExactlyOneShardTheLastOfEachIncluded) {
    const std::vector<std::int64_t> all{1, 2, 3, 4, 5, 6, 7};
    {
        // Scores taken, no records: each row is listed, as one that cannot be checked.
        tournament::Ledger ledger = tournament::Ledger::open(db);
        for (const std::int64_t id : all) {
            ASSERT_EQ(ledger.add({.seed = static_cast<std::uint64_t>(id), .outcome = "playing"}),
                      id);
            ASSERT_TRUE(ledger.recordSubmission(id, "100", "accepted"));
        }
    }
    for (const int count : {1, 2, 3}) {  // 7, then 3 and 4, then 2, 2 and 3 rows a shard
        std::vector<std::int64_t> checked;
        for (int index = 1; index <= count; ++index) {
            const std::string shard = std::to_string(index) + "/" + std::to_string(count);
            const Result part = verify(
                {"--db", db.string(), "--jobs", "2", "--shard", shard, "--skip-unverifiable"});
            EXPECT_EQ(part.code, 0) << shard << ": " << part.err;
            std::istringstream lines(part.out);
            for (std::string line; std::getline(lines, line);)
                checked.push_back(nlohmann::json::parse(line)["id"].get<std::int64_t>());
        }
        std::sort(checked.begin(), checked.end());
        EXPECT_EQ(checked, all) << count << " shards";
    }
}

// One device's matches: "gameplayed" grows, so only the first opens the tutorial, and the bests
// carry over. Each record keeps the preferences its match found, so every replay agrees.
TEST_F(VerifyCommandTest, MatchesPlayedOneAfterAnotherOnOnePreferencesFileAgree) {
    std::vector<std::string> seeds;
    for (int seed = 31; seed <= 38; ++seed)
        seeds.push_back(std::to_string(seed));
    simulateSeeds(seeds, true);
    {
        const tournament::Ledger ledger = tournament::Ledger::open(db);
        const auto rows = ledger.all();
        ASSERT_EQ(rows.size(), seeds.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const MatchRecord record = MatchRecordFile::read(*ledger.recordOf(rows[i].id));
            const auto played = record.preferences.find("gameplayed");
            if (i == 0) {
                EXPECT_EQ(played, record.preferences.end()) << "a fresh device";
            } else {
                ASSERT_NE(played, record.preferences.end()) << i;
                EXPECT_EQ(std::get<std::int32_t>(played->second.value), static_cast<int>(i));
                EXPECT_TRUE(record.preferences.count("BestScoreAllTime")) << i;
            }
        }
    }
    const Result clean = verify({"--db", db.string(), "--jobs", "4"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_EQ(clean.out, "");

    sql("UPDATE matches SET score = '1' WHERE id = 6");
    const Result edited = verify({"--db", db.string(), "--jobs", "4"});
    EXPECT_EQ(edited.code, 3) << edited.err;
    const auto line = nlohmann::json::parse(edited.out);  // exactly one line
    EXPECT_EQ(line["id"], 6);
    EXPECT_EQ(line["seed"], 36);
    EXPECT_EQ(line["status"], "disagrees");
}

// A version 1 record keeps no preferences and replays as a device's first match, as it always
// did: for a later match that opens the tutorial, so it disagrees.
TEST_F(VerifyCommandTest, AVersionOneRecordOfALaterMatchReplaysAsAFirstMatch) {
    simulateSeeds({"41", "42"}, true);
    {
        tournament::Ledger ledger = tournament::Ledger::open(db);
        std::string text = *ledger.recordOf(2);
        std::string v1;
        std::istringstream lines(text);
        // Version 2's own lines go, and the digest, which is made again.
        const std::vector<std::string> dropped{"ads ", "match-time ", "pref ", "summary-date ",
                                               "sha256 "};
        for (std::string l; std::getline(lines, l);) {
            if (std::any_of(dropped.begin(), dropped.end(),
                            [&l](const std::string& word) { return l.rfind(word, 0) == 0; }))
                continue;
            v1 += (l == "quillmere-record 2" ? "quillmere-record 1" : l) + "\n";
        }
        v1 += "sha256 " + engine::sha256Hex(v1) + "\n";
        ASSERT_TRUE(MatchRecordFile::read(v1).preferences.empty());
        ledger.attachRecord(2, v1);
    }
    const Result r = verify({"--db", db.string(), "--jobs", "1"});
    EXPECT_EQ(r.code, 3) << r.err;
    const auto line = nlohmann::json::parse(r.out);
    EXPECT_EQ(line["id"], 2);
    EXPECT_EQ(line["status"], "disagrees");
}

// A row with no record, or a record that is no record, or one too large for any match (refused
// before it is read), cannot be checked: the run fails with its own code unless told to skip.
TEST_F(VerifyCommandTest, RowsWithoutAUsableRecordFailTheRunUnlessSkipped) {
    simulateSeeds({"21"});
    {
        tournament::Ledger ledger = tournament::Ledger::open(db);
        const auto bare = ledger.add({.seed = 5, .difficulty = "0", .outcome = "playing"});
        ledger.recordSubmission(bare, "1200", "accepted");
        const auto broken = ledger.add({.seed = 6, .difficulty = "0", .outcome = "playing"});
        ledger.recordSubmission(broken, "1300", "accepted");
        ledger.attachRecord(broken, "quillmere-record 1\nnot a record\n");
        const auto huge = ledger.add({.seed = 7, .difficulty = "0", .outcome = "playing"});
        ledger.recordSubmission(huge, "1400", "accepted");
        ledger.attachRecord(huge, std::string(RecordBounds::anyMatch().bytes + 1, 'x'));
        // Left mid-match: no score to bear out, no record, nothing wrong.
        ledger.leave(ledger.add({.seed = 8, .difficulty = "0", .outcome = "playing"}));
        ledger.add({.seed = 9, .difficulty = "0", .outcome = "playing"});
    }
    for (const bool skip : {false, true}) {
        std::vector<std::string> args{"--db", db.string(), "--jobs", "2"};
        if (skip) args.push_back("--skip-unverifiable");
        const Result r = verify(args);
        EXPECT_EQ(r.code, skip ? 0 : VerifyCommand::kUnverifiable) << r.err;
        std::vector<nlohmann::json> lines;
        std::istringstream text(r.out);
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(lines.size(), 3u) << r.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]["id"], i + 2);
            EXPECT_EQ(lines[i]["status"], "unverifiable");
        }
        EXPECT_NE(lines[2]["reason"].get<std::string>().find("more bytes than a match of"),
                  std::string::npos)
            << lines[2]["reason"];
    }
    // A disagreement is the graver finding.
    sql("UPDATE matches SET score = '1' WHERE id = 1");
    EXPECT_EQ(verify({"--db", db.string()}).code, VerifyCommand::kDisagrees);
}

// simulate --prefs deals its matches as the platform does: the row and the record beside it
// carry the same match id, and the row the commitment to its seed and id.
TEST_F(VerifyCommandTest, ASimulatedRowAndItsRecordNameTheSameMatch) {
    simulateSeeds({"17", "18"});
    const tournament::Ledger ledger = tournament::Ledger::open(db);
    const auto rows = ledger.all();
    ASSERT_EQ(rows.size(), 2u);
    for (const tournament::LedgerRow& row : rows) {
        const MatchRecord record = MatchRecordFile::read(*ledger.recordOf(row.id));
        EXPECT_EQ(record.matchId, row.matchId);
        EXPECT_EQ(row.matchId.rfind("M-", 0), 0u) << row.matchId;
        EXPECT_EQ(row.commitment, SeedCommitment::of(*row.seed, row.matchId));
    }
    EXPECT_NE(rows[0].matchId, rows[1].matchId);
}

struct RowEdit {
    const char* description;
    std::string sql;       // run on the ledger after two matches of one seed
    std::string mismatch;  // the field verify names
};

void PrintTo(const RowEdit& e, std::ostream* out) {
    *out << e.description;
}

class VerifyRowEdits : public VerifyCommandTest, public ::testing::WithParamInterface<RowEdit> {};

// Two matches of one seed, each a device's first: the same play and score, two match ids. A
// record verifies only its own row, whatever the score says.
TEST_P(VerifyRowEdits, MakeTheRecordDisagreeWithItsRow) {
    ::setenv("QUILLMERE_PLATFORM_DB", db.c_str(), 1);
    for (const char* device : {"a", "b"}) {
        const fs::path prefs = folder / (std::string("prefs-") + device + ".sqlite3");
        const Result r = support::runCommand<SimulateCommand>(
            "simulate", {"--seed", "23", "--bot", "sloppy", "--prefs", prefs.string()});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    ::unsetenv("QUILLMERE_PLATFORM_DB");
    ASSERT_EQ(verify({"--db", db.string(), "--jobs", "2"}).code, 0);

    sql(GetParam().sql);
    const Result r = verify({"--db", db.string(), "--jobs", "2"});
    EXPECT_EQ(r.code, VerifyCommand::kDisagrees) << r.err;
    const auto line = nlohmann::json::parse(r.out);  // exactly one line
    EXPECT_EQ(line["id"], 2);
    EXPECT_EQ(line["status"], "disagrees");
    const auto& named = line["mismatch"];
    EXPECT_NE(std::find(named.begin(), named.end(), GetParam().mismatch), named.end()) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyRowEdits,
    ::testing::Values(
        RowEdit{"the seed", "UPDATE matches SET seed = 24 WHERE id = 2", "seed"},
        RowEdit{"the match id", "UPDATE matches SET match_id = 'M-0000000000000001' WHERE id = 2",
                "match_id"},
        RowEdit{"the difficulty", "UPDATE matches SET difficulty = '3' WHERE id = 2", "difficulty"},
        RowEdit{"the entry", "UPDATE matches SET entry = 'practice' WHERE id = 2", "entry"},
        RowEdit{"the commitment",
                "UPDATE matches SET commitment = (SELECT commitment FROM matches WHERE id = 1) "
                "WHERE id = 2",
                "commitment"},
        RowEdit{"a record copied from the other row",
                "UPDATE records SET record = (SELECT record FROM records WHERE match = 1) "
                "WHERE match = 2",
                "match_id"}),
    [](const auto& info) { return support::caseName(info.param.description); });

TEST_F(VerifyCommandTest, AMissingOrStrangerLedgerIsExitTwo) {
    EXPECT_EQ(verify({"--db", (folder / "none.sqlite3").string()}).code, 2);
    EXPECT_FALSE(fs::exists(folder / "none.sqlite3"));
    std::ofstream(folder / "junk.db") << "plain text, not a ledger";
    const Result junk = verify({"--db", (folder / "junk.db").string()});
    EXPECT_EQ(junk.code, 2);
    EXPECT_NE(junk.err.find("not a ledger"), std::string::npos);
    EXPECT_EQ(verify({"--db", db.string(), "--shard", "3/2"}).code, 2);
}

}  // namespace
}  // namespace game
