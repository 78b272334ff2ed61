// Crash safety: a child process writes preferences and a match record over and over and is
// killed with SIGKILL at random moments. After every kill each store must open cleanly, pass
// SQLite's integrity check and hold its last completed flush (or the one that was completing
// when the kill came): never torn, never older.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "record/MatchRecordFile.h"

namespace quill {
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
    for (std::int64_t i = 0; i < 200 + n % 300; ++i)
        r.input.beginFrame(1.0 / 60);
    r.tallies["n"] = n;
    return r;
}

// Reports go through the pipe as 'P' or 'R' and the value, once the write has returned.
struct Report {
    char kind;
    std::int64_t n;
};

[[noreturn]] void writeForever(const fs::path& prefsFile, const fs::path& recordFile, int fd) {
    qm::CaptureLog quiet;
    qm::Prefs prefs = qm::Prefs::open(prefsFile);
    for (std::int64_t n = prefs.getInt("int0", 0) + 1;; ++n) {
        for (int k = 0; k < kIntKeys; ++k)
            prefs.setInt("int" + std::to_string(k), static_cast<int>(n));
        prefs.setFloat("float", static_cast<float>(n) * 0.5f);
        prefs.setString("text", textFor(n));
        prefs.flush();
        Report p{'P', n};
        if (::write(fd, &p, sizeof p) != sizeof p) ::_exit(1);
        MatchRecordFile::save(recordFor(n), recordFile);
        Report r{'R', n};
        if (::write(fd, &r, sizeof r) != sizeof r) ::_exit(1);
    }
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Read-write, as the game opens it: a kill mid-flush leaves a hot journal that the first
    // connection must roll back.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(CrashSafety, EveryKillLeavesTheLastFlushWholeInEveryStore) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefsFile = dir / "prefs.sqlite3";
    const fs::path recordFile = dir / "match.rec";

    std::mt19937 random(12345);              // the same kill moments every run
    std::int64_t flushed = 0, recorded = 0;  // the last completed writes, as reported
    int kills = 0, killedMidWrite = 0;
    long valuesChecked = 0;
    for (int round = 0; round < 320; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForever(prefsFile, recordFile, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ++kills;
        std::int64_t lastP = flushed, lastR = recorded;
        for (Report r; ::read(fds[0], &r, sizeof r) == sizeof r;)
            (r.kind == 'P' ? lastP : lastR) = r.n;
        ::close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        if (fs::exists(prefsFile)) {
            ASSERT_EQ(integrityCheck(prefsFile), "ok");
        }
        qm::CaptureLog log;
        std::int64_t now = 0;
        {
            const qm::Prefs prefs = qm::Prefs::open(prefsFile);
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
    }
    // Kill moments are random, so under load a child may die before its first flush; many must not.
    EXPECT_GT(flushed, 10) << "the child must get to write between kills";
    std::cout << "[ crash    ] " << kills << " kills survived, " << valuesChecked
              << " values checked, " << killedMidWrite << " kills during a flush, " << flushed
              << " flushes\n";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
