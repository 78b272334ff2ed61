// Crash safety: a child process writes preferences, a match record and the platform's ledger
// over and over and is killed with SIGKILL at random moments (half of them aimed just after a
// ledger write begins). After every kill each store must open cleanly, pass SQLite's integrity
// check and hold its last completed flush (or the one that was completing when the kill came):
// never torn, never older. Every ledger row whose score was accepted is there, whole, with the
// record kept beside it. Then two children play at once on one preferences file and one ledger
// and are killed together: no accepted row, counted match or best may go, and the matches the
// kills left unfinished end forfeited once a later run starts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "record/MatchRecordFile.h"
#include "support/IntegrityCheck.h"
#include "tournament/local/LocalPlatform.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kIntKeys = 8;

std::string textFor(std::int64_t n) {
    // Lengths vary, so a torn text could not pass for a whole one.
    return std::string(static_cast<std::size_t>(n % 997) + 1, static_cast<char>('a' + n % 26)) +
           std::to_string(n);
}

MatchRecord recordFor(std::int64_t n) {
    MatchRecord r;
    r.matchId = "crash-" + std::to_string(n);
    r.seed = static_cast<std::uint64_t>(n);
    r.player = "bot careful";
    // Uneven frame times, a line each: a record spans several database pages, so a kill can
    // come between their writes.
    for (std::int64_t i = 0; i < 200 + n % 300; ++i)
        r.input.beginFrame(1.0 / 60 + static_cast<double>(i % 7) / 8192);
    r.tallies["n"] = n;
    return r;
}

// The score a ledger row's match submits; its record is recordFor(seed).
std::string scoreFor(std::int64_t seed) {
    return std::to_string(seed * 7919 % 100003);
}

// Reports go through the pipe once the write has returned: 'P' and 'R' with the value flushed
// or recorded, 'L' with the seed of a match whose score was accepted, 'A' once its record is
// kept beside its row; 'B' with the seed just before the match's row is written, and again
// just before its record is.
struct Report {
    char kind;
    std::int64_t n;
};

void report(int fd, char kind, std::int64_t n) {
    const Report r{kind, n};
    if (::write(fd, &r, sizeof r) != sizeof r) ::_exit(1);
}

// One match on the platform as the game plays it: its score submitted and accepted, then its
// record kept beside its row. Seeds count up from 1, one match each.
void playMatch(tournament::LocalPlatform& platform, std::int64_t seed, int fd) {
    report(fd, 'B', seed);
    platform.beginMatch(static_cast<std::uint64_t>(seed));
    bool accepted = false;
    platform.submitScore(scoreFor(seed), [&] { accepted = true; }, {});
    platform.pump();
    if (!accepted) ::_exit(1);
    report(fd, 'L', seed);
    report(fd, 'B', seed);
    if (!platform.attachRecord(MatchRecordFile::write(recordFor(seed)))) ::_exit(1);
    report(fd, 'A', seed);
}

[[noreturn]] void writeForever(const fs::path& prefsFile, const fs::path& recordFile,
                               const fs::path& ledgerFile, int fd) {
    engine::CaptureLog quiet;
    engine::Prefs prefs = engine::Prefs::open(prefsFile);
    tournament::LocalPlatform platform;
    platform.useLedger(tournament::Ledger::open(ledgerFile));
    const auto played = platform.matchLedger().recent(1);
    std::int64_t seed = played.empty() ? 1 : static_cast<std::int64_t>(*played[0].seed) + 1;
    for (std::int64_t n = prefs.getInt("int0", 0) + 1;; ++n) {
        for (int k = 0; k < kIntKeys; ++k)
            prefs.setInt("int" + std::to_string(k), static_cast<int>(n));
        prefs.setFloat("float", static_cast<float>(n) * 0.5f);
        prefs.setString("text", textFor(n));
        prefs.flush();
        report(fd, 'P', n);
        MatchRecordFile::save(recordFor(n), recordFile);
        report(fd, 'R', n);
        playMatch(platform, seed++, fd);
    }
}

TEST(CrashSafety, EveryKillLeavesTheLastFlushWholeInEveryStore) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefsFile = dir / "prefs.sqlite3";
    const fs::path recordFile = dir / "match.rec";
    const fs::path ledgerFile = dir / "platform.sqlite3";

    std::mt19937 random(12345);                 // the same kill moments every run
    std::int64_t flushed = 0, recorded = 0;     // the last completed writes, as reported
    std::set<std::int64_t> accepted, attached;  // matches accepted, records kept, as reported
    std::size_t rowsBefore = 0;
    int kills = 0, killedMidWrite = 0, matchesLeftPlaying = 0;
    long valuesChecked = 0;
    for (int round = 0; round < 320; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForever(prefsFile, recordFile, ledgerFile, fds[1]);
        }
        ::close(fds[1]);
        std::int64_t lastP = flushed, lastR = recorded;
        auto take = [&](const Report& r) {
            if (r.kind == 'P') lastP = r.n;
            if (r.kind == 'R') lastR = r.n;
            if (r.kind == 'L') accepted.insert(r.n);
            if (r.kind == 'A') attached.insert(r.n);
        };
        if (round % 2 == 0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random)));
        } else {
            // Aimed: within a few hundred microseconds of a ledger write beginning, where a
            // kill can fall between the pages of one transaction.
            const int wanted = std::uniform_int_distribution<int>(1, 8)(random);
            Report r;
            for (int seen = 0; seen < wanted && ::read(fds[0], &r, sizeof r) == sizeof r;) {
                take(r);
                if (r.kind == 'B') ++seen;
            }
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ++kills;
        for (Report r; ::read(fds[0], &r, sizeof r) == sizeof r;)
            take(r);
        ::close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        if (fs::exists(prefsFile)) {
            ASSERT_EQ(support::integrityCheck(prefsFile), "ok");
        }
        engine::CaptureLog log;
        std::int64_t now = 0;
        {
            const engine::Prefs prefs = engine::Prefs::open(prefsFile);
            ASSERT_TRUE(prefs.isPersistent());
            EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
            now = prefs.getInt("int0", 0);
            // The flush under way when the kill came may have landed whole; nothing older.
            ASSERT_TRUE(now == lastP || now == lastP + 1) << now << " after " << lastP;
            for (int k = 0; k < kIntKeys; ++k)
                ASSERT_EQ(prefs.getInt("int" + std::to_string(k), 0), now) << k;
            if (now > 0) {
                ASSERT_EQ(prefs.getFloat("float", -1), static_cast<float>(now) * 0.5f);
                ASSERT_EQ(prefs.getString("text", ""), textFor(now));
            }
            valuesChecked += kIntKeys + 2;
        }
        if (now != lastP) ++killedMidWrite;
        flushed = now;

        if (fs::exists(recordFile)) {
            const MatchRecord record = MatchRecordFile::load(recordFile);
            const std::int64_t n = record.tally("n").value_or(-1);
            // A record is saved after its flush: the one under way can only be the flushed value.
            ASSERT_TRUE(n == lastR || n == now) << n << " after " << lastR << ", flushed " << now;
            ASSERT_EQ(record, recordFor(n));
            recorded = n;
            ++valuesChecked;
        }

        if (fs::exists(ledgerFile)) {
            ASSERT_EQ(support::integrityCheck(ledgerFile), "ok");
        }
        const tournament::Ledger ledger = tournament::Ledger::open(ledgerFile);
        ASSERT_TRUE(ledger.isPersistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        const std::vector<tournament::LedgerRow> rows = ledger.all();
        // No row goes, and only the match under way when the kill came is there unreported.
        const std::size_t reached = std::max(
            rowsBefore, static_cast<std::size_t>(accepted.empty() ? 0 : *accepted.rbegin()));
        ASSERT_GE(rows.size(), reached);
        ASSERT_LE(rows.size(), reached + 1);
        rowsBefore = rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const tournament::LedgerRow& row = rows[i];
            const auto seed = static_cast<std::int64_t>(i) + 1;
            ASSERT_EQ(row.seed, static_cast<std::uint64_t>(seed)) << "a row lost or doubled";
            ASSERT_EQ(row.score, scoreFor(seed));
            // A kill between its row and its submission leaves a match playing for good.
            if (accepted.count(seed) != 0) {
                ASSERT_EQ(row.outcome, "accepted") << "seed " << seed;
                ASSERT_EQ(row.attempts, 1) << "seed " << seed;
            } else {
                ASSERT_TRUE(row.outcome == "accepted" || row.outcome == "playing") << row.outcome;
            }
            const std::optional<std::string> kept = ledger.recordOf(row.id);
            if (attached.count(seed) != 0 || kept) {
                ASSERT_EQ(kept, MatchRecordFile::write(recordFor(seed))) << "seed " << seed;
            }
            valuesChecked += 3;
        }
        matchesLeftPlaying = 0;
        for (const tournament::LedgerRow& row : rows)
            if (row.outcome == "playing") ++matchesLeftPlaying;
    }
    // Kill moments are random, so under load a child may die before its first flush; many must not.
    EXPECT_GT(flushed, 10) << "the child must get to write between kills";
    EXPECT_GT(accepted.size(), 10u) << "the child must get to play matches between kills";
    std::cout << "[ crash    ] " << kills << " kills survived, " << valuesChecked
              << " values checked, " << killedMidWrite << " kills during a flush, " << flushed
              << " flushes, " << accepted.size() << " matches accepted, " << matchesLeftPlaying
              << " left playing by a kill\n";
    fs::remove_all(dir);
}

// What a child playing beside another reports: 'F' before a flush of its match's count and best
// (with the score), 'P' after it, 'L' once the match's score is accepted.
struct SharedReport {
    char kind;
    int child;
    std::int64_t seed;
    int score;
};

int sharedScore(std::int64_t seed) {
    return static_cast<int>(seed * 7919 % 100003);
}

[[noreturn]] void playBeside(const fs::path& prefsFile, const fs::path& ledgerFile, int child,
                             std::int64_t firstSeed, int fd) {
    engine::CaptureLog quiet;
    engine::Prefs prefs = engine::Prefs::open(
        prefsFile, {{"played", engine::PrefsMerge::Count}, {"best", engine::PrefsMerge::Best}});
    tournament::LocalPlatform platform;
    platform.useLedger(tournament::Ledger::open(ledgerFile));
    // As the game starts: the matches that killed runs left end now, the other child's stay.
    platform.settleEarlierRuns();
    auto report = [fd, child](char kind, std::int64_t seed, int score) {
        const SharedReport r{kind, child, seed, score};
        if (::write(fd, &r, sizeof r) != sizeof r) ::_exit(1);
    };
    for (std::int64_t seed = firstSeed;; ++seed) {
        platform.beginMatch(static_cast<std::uint64_t>(seed));
        platform.randomValue();  // the match's row, from its first draw
        const int score = sharedScore(seed);
        platform.matchScore(std::to_string(score / 2));
        report('F', seed, score);
        prefs.setInt("played", prefs.getInt("played", 0) + 1);
        if (prefs.getInt("best", 0) < score) prefs.setInt("best", score);
        prefs.flush();
        report('P', seed, score);
        bool accepted = false;
        platform.submitScore(std::to_string(score), [&] { accepted = true; }, {});
        platform.pump();
        if (!accepted) ::_exit(1);
        report('L', seed, score);
    }
}

TEST(CrashSafety, KillsDuringTwoProcessPlayLoseNoRowCountOrBest) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("crash2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefsFile = dir / "prefs.sqlite3";
    const fs::path ledgerFile = dir / "platform.sqlite3";

    std::mt19937 random(54321);
    std::set<std::int64_t> accepted;
    long flushed = 0;           // flushes reported done, over every round
    long landedUnreported = 0;  // flushes that landed but were killed before reporting
    int bestReported = 0, bestInFlight = 0;
    int kills = 0;
    std::int64_t nextSeed = 1;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2][2];
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(::pipe(fds[c]), 0);
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(fds[c][0]);
                playBeside(prefsFile, ledgerFile, c, nextSeed + c * 100000, fds[c][1]);
            }
            ::close(fds[c][1]);
        }
        nextSeed += 200000;
        int inFlight = 0;
        bool flushing[2] = {false, false};
        auto take = [&](int c, const SharedReport& r) {
            if (r.kind == 'F') {
                flushing[c] = true;
                bestInFlight = std::max(bestInFlight, r.score);
            }
            if (r.kind == 'P') {
                flushing[c] = false;
                ++flushed;
                bestReported = std::max(bestReported, r.score);
            }
            if (r.kind == 'L') accepted.insert(r.seed);
        };
        // Both are playing (opening the stores takes a while on a busy machine); then the kills
        // come at a random moment of their play.
        for (int c = 0; c < 2; ++c) {
            SharedReport r;
            if (::read(fds[c][0], &r, sizeof r) == sizeof r) take(c, r);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(random)));
        // Together, or one a moment after the other.
        ::kill(children[round % 3 == 0 ? 1 : 0], SIGKILL);
        if (round % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(300));
        ::kill(children[round % 3 == 0 ? 0 : 1], SIGKILL);
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            ::waitpid(children[c], &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
            for (SharedReport r; ::read(fds[c][0], &r, sizeof r) == sizeof r;)
                take(c, r);
            ::close(fds[c][0]);
            if (flushing[c]) ++inFlight;
        }

        ASSERT_EQ(support::integrityCheck(prefsFile), "ok");
        ASSERT_EQ(support::integrityCheck(ledgerFile), "ok");
        engine::CaptureLog log;
        const engine::Prefs prefs = engine::Prefs::open(prefsFile);
        ASSERT_TRUE(prefs.isPersistent());
        // Every count reported is there; beyond it only flushes the kills interrupted.
        const long extra = prefs.getInt("played", 0) - flushed;
        ASSERT_GE(extra, landedUnreported) << "a counted match went";
        ASSERT_LE(extra, landedUnreported + inFlight);
        landedUnreported = extra;
        const int best = prefs.getInt("best", 0);
        ASSERT_GE(best, bestReported) << "a best went back";
        ASSERT_LE(best, std::max(bestReported, bestInFlight));

        const tournament::Ledger ledger = tournament::Ledger::open(ledgerFile);
        ASSERT_TRUE(ledger.isPersistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        std::set<std::int64_t> seen;
        for (const tournament::LedgerRow& row : ledger.all()) {
            const auto seed = static_cast<std::int64_t>(*row.seed);
            ASSERT_TRUE(seen.insert(seed).second) << "a row doubled: " << seed;
            if (accepted.count(seed) != 0) {
                ASSERT_EQ(row.outcome, "accepted") << seed;
                ASSERT_EQ(row.score, std::to_string(sharedScore(seed)));
            }
        }
        for (const std::int64_t seed : accepted)
            ASSERT_EQ(seen.count(seed), 1u) << "an accepted row went: " << seed;
    }
    // A later start ends what the last kills left: nothing stays playing for good.
    engine::CaptureLog quiet;
    tournament::LocalPlatform later;
    later.useLedger(tournament::Ledger::open(ledgerFile));
    later.settleEarlierRuns();
    int forfeited = 0;
    const std::vector<tournament::LedgerRow> rows = later.matchLedger().all();
    for (const tournament::LedgerRow& row : rows) {
        const auto seed = static_cast<std::int64_t>(*row.seed);
        if (row.outcome == "forfeited") {
            ++forfeited;
            EXPECT_EQ(accepted.count(seed), 0u);
        } else {
            EXPECT_EQ(row.outcome, "accepted") << seed;
        }
    }
    EXPECT_GT(accepted.size(), 50u) << "the children must get to play between kills";
    std::cout << "[ crash    ] two at once: " << kills << " kills, " << accepted.size()
              << " matches accepted, " << rows.size() << " rows, " << flushed << " counts flushed ("
              << landedUnreported << " more landed as a kill came), " << forfeited
              << " forfeited\n";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
