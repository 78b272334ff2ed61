/*
 * Checks the SQLite ledger of matches both directly and through LocalPlatform, which writes a row
 * for a match and updates it as scores are submitted. File tests close one Ledger and open another
 * on the same path, so what they read has come from disk. Other cases cover older tables, unusable
 * files and locks held by another connection, where a score must be refused and not reported as
 * accepted. In the platform tests, submitScore is followed by pump before the callbacks' answers
 * are checked.
 */
#include "tournament/local/Ledger.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "tournament/local/LocalPlatform.h"

namespace tournament {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named from the process id and the test name, so parallel runs
// don't share a ledger. The file path is built from the folder, so the folder must stay declared
// first. The log is captured for the whole test, which lets tests check for warnings or for
// silence.
class LedgerFileTest : public ::testing::Test {
  protected:
    static std::string readAll(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder = fs::temp_directory_path() /
                      ("quillmere-ledger-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = folder / "platform.sqlite3";
    engine::CaptureLog log;

    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(LedgerFileTest, RowsSurviveReopeningWithEveryField) {
    // SQLite integers are signed 64-bit, and this seed, 18446744073709551610, is above their
    // maximum. It has to come back with the same 64 bits, which read as signed are -6.
    const std::uint64_t bigSeed = std::numeric_limits<std::uint64_t>::max() - 5;
    {
        // The inner scope destroys this ledger before the file is opened again, so the rows below
        // can't come from its memory.
        Ledger ledger = Ledger::open(file);
        ASSERT_TRUE(ledger.isPersistent());
        const auto id = ledger.add({.seed = bigSeed,
                                    .difficulty = "2",
                                    .practice = true,
                                    .startedAt = "2026-12-23T20:00:00Z",
                                    .score = "0",
                                    .outcome = "playing"});
        // Both submissions update the same row: the score goes from "0" to "1950", the later
        // outcome replaces the failure, and attempts reaches 2.
        ledger.recordSubmission(id, "1950", "failed: offline");
        ledger.recordSubmission(id, "1950", "accepted");
        // Leaves out the seed, which must read back as no value and not as zero, since zero could
        // be a real seed.
        ledger.add({.difficulty = "0", .startedAt = "2026-12-23T20:05:00Z", .outcome = "playing"});
    }
    const Ledger again = Ledger::open(file);
    const auto rows = again.all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seed, bigSeed);
    EXPECT_EQ(rows[0].difficulty, "2");
    EXPECT_TRUE(rows[0].practice);
    EXPECT_EQ(rows[0].startedAt, "2026-12-23T20:00:00Z");
    EXPECT_EQ(rows[0].score, "1950");
    EXPECT_EQ(rows[0].outcome, "accepted");
    EXPECT_EQ(rows[0].attempts, 2);
    EXPECT_FALSE(rows[1].seed.has_value());
    EXPECT_FALSE(rows[1].practice);
    EXPECT_EQ(rows[1].attempts, 0);
}

TEST_F(LedgerFileTest, AnOlderFileGainsMatchIdsAndKeepsItsRows) {
    fs::create_directories(folder);
    {
        // The ledger as it was written before match ids were dealt.
        engine::prefs::SqliteDatabase old;
        ASSERT_EQ(old.open(file), SQLITE_OK);
        // This table has no columns for the match id or the commitment. Opening it must add them
        // without losing the row, and the entry text 'paid' must still satisfy the table's CHECK.
        ASSERT_EQ(old.exec("CREATE TABLE matches (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " seed INTEGER, difficulty TEXT NOT NULL, entry TEXT NOT NULL CHECK"
                           " (entry IN ('practice', 'paid')), started_at TEXT NOT NULL, score TEXT"
                           " NOT NULL, outcome TEXT NOT NULL, attempts INTEGER NOT NULL) STRICT;"
                           "INSERT INTO matches (seed, difficulty, entry, started_at, score,"
                           " outcome, attempts) VALUES (9, '2', 'paid', '2026-12-22T10:00:00Z',"
                           " '800', 'accepted', 1);"),
                  SQLITE_OK);
    }
    {
        Ledger ledger = Ledger::open(file);
        ASSERT_TRUE(ledger.isPersistent());
        // Writing a row with both new fields shows the upgraded table can store them, not merely
        // that it opens.
        ledger.add({.seed = 10,
                    .difficulty = "1",
                    .startedAt = "2026-12-23T10:00:00Z",
                    .outcome = "playing",
                    .matchId = "M-00000000000000aa",
                    .commitment = std::string(64, 'f')});
    }
    const auto rows = Ledger::open(file).all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seed, 9u);
    EXPECT_EQ(rows[0].score, "800");
    // Rows from before the upgrade read back with empty strings for the fields they never had.
    EXPECT_EQ(rows[0].matchId, "");
    EXPECT_EQ(rows[0].commitment, "");
    EXPECT_EQ(rows[1].matchId, "M-00000000000000aa");
    EXPECT_EQ(rows[1].commitment, std::string(64, 'f'));
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Warning, "ledger"));
}

TEST_F(LedgerFileTest, AMatchsRecordIsKeptBesideItsRowAndSurvivesReopening) {
    // The header lines have newlines and the body is 200,000 characters, far more than a database
    // page holds, so a record that was cut short would fail the comparison.
    const std::string record = "quillmere-record 1\nseed 4\n" + std::string(200000, 'x');
    std::int64_t first = 0, second = 0;
    {
        Ledger ledger = Ledger::open(file);
        first = ledger.add({.seed = 4, .outcome = "playing"});
        second = ledger.add({.seed = 5, .outcome = "playing"});
        ledger.attachRecord(first, "an earlier try");
        // Attaching again to the same row replaces the earlier record; the two are not joined.
        ledger.attachRecord(first, record);
    }
    const Ledger again = Ledger::open(file);
    EXPECT_EQ(again.recordOf(first), record);
    // A row without a record gives nullopt, which keeps it distinct from a row whose record is
    // empty.
    EXPECT_EQ(again.recordOf(second), std::nullopt);
    EXPECT_EQ(again.all().size(), 2u);
}

TEST(LocalPlatformLedger, ARecordWithoutASubmittedScoreHasNoRowAndWarns) {
    engine::CaptureLog log;
    LocalPlatform platform;
    platform.beginMatch(8);
    // beginMatch alone has made no row here, so there is nothing to attach the record to. The
    // submission below creates the row, and attaching then works even before pump is called. Empty
    // callbacks are allowed.
    EXPECT_FALSE(platform.attachRecord("record"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "no score was submitted"));
    platform.submitScore("70", {}, {});
    EXPECT_TRUE(platform.attachRecord("record"));
    const auto rows = platform.matchLedger().all();
    EXPECT_EQ(platform.matchLedger().recordOf(rows.at(0).id), "record");
}

TEST_F(LedgerFileTest, RecentListsTheNewestFirst) {
    Ledger ledger = Ledger::open(file);
    for (int i = 1; i <= 5; ++i)
        ledger.add({.seed = static_cast<std::uint64_t>(i), .outcome = "playing"});
    const auto recent = ledger.recent(3);
    // Of seeds 1 to 5, the newest three come back as 5, 4, 3. A limit of zero gives nothing, and
    // one beyond the row count gives every row.
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].seed, 5u);
    EXPECT_EQ(recent[2].seed, 3u);
    EXPECT_TRUE(ledger.recent(0).empty());
    EXPECT_EQ(ledger.recent(99).size(), 5u);
}

// Mended: a ledger that could not be used was swapped for one in memory, and every score the run
// submitted was called accepted and lost at exit. Now the score is refused (the game tries again
// every few seconds, as on a full disk) and the file is left exactly as it was.
struct UnusableLedger {
    // One way for a ledger file to be unusable: make puts it at the given path, and warning is a
    // piece of the log text that opening it must produce.
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* warning;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the struct's bytes.
void PrintTo(const UnusableLedger& c, std::ostream* os) {
    *os << c.name;
}

class UnusableLedgerTest : public LedgerFileTest,
                           public ::testing::WithParamInterface<UnusableLedger> {};

TEST_P(UnusableLedgerTest, RefusesEveryScoreAndLeavesTheFileAsItWas) {
    fs::create_directories(folder);
    GetParam().make(file);
    // A folder has no bytes to read, so that case is checked at the end by the folder still being
    // empty; the others are compared byte for byte.
    const std::string before = fs::is_regular_file(file) ? readAll(file) : "";
    LocalPlatform platform;
    platform.useLedger(Ledger::open(file));
    EXPECT_FALSE(platform.matchLedger().isPersistent());
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, GetParam().warning));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "no score is accepted"));
    platform.beginMatch(3);
    std::string answer = "no answer";
    // Two tries show that the refusal holds for later submissions too. The answer must name the
    // ledger as the reason, so another kind of failure doesn't pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        platform.submitScore(
            "90", [&] { answer = "accepted"; }, [&](std::string r) { answer = r; });
        platform.pump();
        EXPECT_NE(answer.find("ledger could not keep it"), std::string::npos) << answer;
    }
    EXPECT_FALSE(platform.attachRecord("record"));
    platform.endMatch();
    // Unkept differs from Pending: nothing was stored, so no later start could send this score
    // again.
    EXPECT_EQ(platform.scoreFate(), ScoreFate::Unkept) << "the results must not promise a resend";
    if (fs::is_directory(file)) {
        EXPECT_TRUE(fs::is_empty(file));
    } else {
        EXPECT_EQ(readAll(file), before);
    }
}

// Each case's name becomes the suffix of its test, so names must be unique and use only letters
// and digits. The three cases differ in what opening meets: bytes that aren't SQLite, a path that
// isn't a file, and a sound database with another program's table.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableLedgerTest,
    ::testing::Values(UnusableLedger{"NotADatabase",
                                     [](const fs::path& f) {
                                         // The temporary stream is destroyed at the end of the
                                         // statement, which flushes and closes the file before the
                                         // ledger opens it.
                                         std::ofstream(f)
                                             << "not a database at all, just some text";
                                     },
                                     "is damaged"},
                      UnusableLedger{"AFolderInItsPlace",
                                     [](const fs::path& f) { fs::create_directories(f); },
                                     "is not a regular file"},
                      UnusableLedger{"SomeoneElsesDatabase",
                                     [](const fs::path& f) {
                                         engine::prefs::SqliteDatabase other;
                                         ASSERT_EQ(other.open(f), SQLITE_OK);
                                         // A valid database with a foreign table must be refused
                                         // as it stands, without ledger tables being added to it.
                                         ASSERT_EQ(other.exec("CREATE TABLE notes (text TEXT);"
                                                              "INSERT INTO notes VALUES ('mine');"),
                                                   SQLITE_OK);
                                     },
                                     "is not a ledger"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mended: the ledger's first read came before its busy timeout was set, so another process's
// lock at that moment (a second game, `simulate` on the same ledger) sent the whole run's scores
// to memory. A short lock is now waited out; a long one is tried again at every write, and no
// score is called accepted before it is on disk.
TEST_F(LedgerFileTest, ALockAtOpeningIsWaitedForAndALongOneTriedAgainAtEveryWrite) {
    // Creates the file with its tables and closes it at once, so the opens below meet an existing
    // ledger that is merely locked.
    Ledger::open(file);
    engine::prefs::SqliteDatabase other;
    ASSERT_EQ(other.open(file), SQLITE_OK);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // The lock is let go from a second thread because the main one is blocked inside open. The
    // connection is used by one thread at a time: the main thread doesn't touch it again until
    // after the join.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.exec("COMMIT");
    });
    const Ledger waited = Ledger::open(file);
    release.join();
    EXPECT_TRUE(waited.isPersistent()) << "a lock shorter than the busy timeout is waited out";
    // A lock that was waited out leaves no trace in the log, not even a warning.
    EXPECT_TRUE(log.lines().empty());

    // This time nothing releases the lock while the platform opens the ledger and submits, so both
    // waits run out and the score is refused.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    LocalPlatform platform;
    platform.useLedger(Ledger::open(file));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "is locked by another program"));
    platform.beginMatch(4);
    std::string answer = "no answer";
    platform.submitScore(
        "640", [&] { answer = "accepted"; }, [&](std::string r) { answer = r; });
    platform.pump();
    EXPECT_NE(answer.find("ledger could not keep it"), std::string::npos) << answer;

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The same platform, with no new open, submits again once the lock is gone. That the score is
    // accepted shows the write itself retries the ledger.
    platform.submitScore(
        "640", [&] { answer = "accepted"; }, [&](std::string r) { answer = r; });
    platform.pump();
    EXPECT_EQ(answer, "accepted");
    const auto rows = Ledger::open(file).all();
    // One row, read through a fresh ledger: the refused try left no extra row behind.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, "640");
    EXPECT_EQ(rows[0].outcome, "accepted");
}

// The environment variable wins over the folder of the preferences file. It belongs to the whole
// process, so it is cleared at both ends to keep other tests from seeing it.
TEST(LedgerPath, SitsBesideThePreferencesUnlessNamed) {
    ::unsetenv("QUILLMERE_PLATFORM_DB");
    EXPECT_EQ(Ledger::locationFor("/a/b/prefs.sqlite3"), fs::path("/a/b/platform.sqlite3"));
    ::setenv("QUILLMERE_PLATFORM_DB", "/elsewhere/ledger.db", 1);
    EXPECT_EQ(Ledger::locationFor("/a/b/prefs.sqlite3"), fs::path("/elsewhere/ledger.db"));
    EXPECT_EQ(Ledger::defaultPath(), fs::path("/elsewhere/ledger.db"));
    ::unsetenv("QUILLMERE_PLATFORM_DB");
}

TEST(LocalPlatformLedger, EachMatchIsOneRowThatItsSubmissionsUpdate) {
    engine::CaptureLog log;
    LocalPlatform platform;
    // The match settings feed the row: a match that isn't for cash is stored as practice, and the
    // "difficult" parameter becomes its difficulty.
    platform.setMatch({.isCash = false, .gameParams = {{"difficult", "3"}}});
    // Of the three submissions below, the first two fail and the third succeeds, all on one row,
    // so attempts ends at 3 with outcome "accepted".
    platform.failNextSubmissions(2);
    platform.beginMatch(77);
    std::vector<std::string> outcomes;
    for (int attempt = 0; attempt < 3; ++attempt) {
        platform.submitScore(
            "1950", [&] { outcomes.push_back("success"); },
            [&](std::string reason) { outcomes.push_back(reason); });
        platform.pump();
    }
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_NE(outcomes[0], "success");
    EXPECT_NE(outcomes[1], "success");
    EXPECT_EQ(outcomes[2], "success");
    // A success clears the failure kept from the tries before it.
    EXPECT_TRUE(platform.lastFailure().empty());

    platform.setMatch({.isCash = true, .gameParams = {{"difficult", "0"}}});
    platform.beginMatch(78);
    platform.submitScore("500", {}, {});

    const auto rows = platform.matchLedger().all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seed, 77u);
    EXPECT_EQ(rows[0].difficulty, "3");
    EXPECT_TRUE(rows[0].practice);
    EXPECT_EQ(rows[0].score, "1950");
    EXPECT_EQ(rows[0].outcome, "accepted");
    EXPECT_EQ(rows[0].attempts, 3);
    EXPECT_FALSE(rows[0].startedAt.empty());
    EXPECT_EQ(rows[1].seed, 78u);
    EXPECT_FALSE(rows[1].practice);
    EXPECT_EQ(rows[1].score, "500");
}

TEST(LocalPlatformLedger, TheRowKeepsTheIdAndCommitmentTheMatchWasDealtWith) {
    engine::CaptureLog log;
    LocalPlatform platform;
    // A committer with a readable result, seed then "/" then id, lets the test work out the
    // expected commitment for itself.
    platform.setSeedCommitter(
        [](uint64_t seed, const std::string& id) { return std::to_string(seed) + "/" + id; });
    const DealtMatch next = platform.dealNextMatch();
    // Dealing again before the match begins must not change what the lobby showed.
    EXPECT_EQ(platform.dealNextMatch().id, next.id);
    // beginMatch without a seed starts the match already dealt, so its seed, id and commitment are
    // those the lobby showed.
    EXPECT_EQ(platform.beginMatch(), next.seed);
    EXPECT_EQ(platform.dealtMatch().id, next.id);
    EXPECT_EQ(next.commitment, std::to_string(next.seed) + "/" + next.id);
    platform.submitScore("300", {}, {});
    // Passing a seed deals a fresh id even when the seed repeats. The commitment covers the id as
    // well, so the two rows' commitments differ although their seeds are equal.
    platform.beginMatch(next.seed);  // the same seed again is another match
    EXPECT_NE(platform.dealtMatch().id, next.id);
    platform.submitScore("310", {}, {});

    const auto rows = platform.matchLedger().all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].matchId, next.id);
    EXPECT_EQ(rows[0].commitment, next.commitment);
    EXPECT_EQ(rows[1].matchId, platform.dealtMatch().id);
    EXPECT_NE(rows[1].commitment, rows[0].commitment);
    // 18 characters: the prefix "M-" and 16 more, as in "M-00000000000000aa".
    EXPECT_EQ(rows[0].matchId.size(), 18u);
    EXPECT_EQ(rows[0].matchId.rfind("M-", 0), 0u);
}

TEST(LocalPlatformLedger, AFailedSubmissionIsWrittenWithItsReason) {
    engine::CaptureLog log;
    LocalPlatform platform;
    platform.failNextSubmissions(1);
    platform.beginMatch(5);
    std::string reason;
    // The reason must be the same in three places: the callback, lastFailure and, after the prefix
    // "failed: ", the row's outcome.
    platform.submitScore("40", {}, [&](std::string r) { reason = std::move(r); });
    platform.pump();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(platform.lastFailure(), reason);
    EXPECT_EQ(platform.matchLedger().all().at(0).outcome, "failed: " + reason);
}

}  // namespace
}  // namespace tournament
