// The stores (preferences, the platform's ledger, match records) on a full disk, on a read-only
// disk and with a folder where the file should be: a clear warning or error, nothing already saved
// is damaged, a failed write is never taken for a saved one, and the game keeps going. The disks
// are small tmpfs mounts, so those tests need to be allowed to mount (root); they skip otherwise.
// A file-size limit gives the same refused writes anywhere, and is tested without mounting.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "record/MatchRecordFile.h"
#include "support/IntegrityCheck.h"
#include "support/Temporaries.h"
#include "tournament/local/LocalPlatform.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Gives each test a 256 KiB tmpfs of its own, which it can fill or turn read-only without touching
// the real disk.
class StoreFaultsTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("faults-" + std::to_string(::getpid()));
    // Set only once the mount has succeeded. TearDown runs after a skipped SetUp too, and must
    // then not unmount anything.
    bool mounted = false;

    void SetUp() override {
        fs::create_directories(dir);
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
        mounted = true;
    }
    void TearDown() override {
        // Unmounting comes before the removal, because files on a read-only mount could not be
        // deleted. MNT_DETACH takes the mount out of the tree at once, even if a file on it is
        // still open.
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A remount changes the flags and keeps the files, so what a test saved earlier is still there
    // to be read.
    void readOnly() {
        ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0)
            << std::strerror(errno);
    }
    // Equal arguments build equal records, so a test can rebuild the record it expects instead of
    // keeping it. The frame count sets the size, and n tells two records apart.
    static MatchRecord record(std::int64_t n, std::size_t frames) {
        MatchRecord r;
        r.matchId = "m";
        for (std::size_t i = 0; i < frames; ++i)
            r.input.beginFrame(static_cast<double>(i) / 7);  // no two alike: one line each
        r.tallies["n"] = n;
        return r;
    }
    // Writes a filler file until the disk takes no more.
    void fill() {
        std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        // Flushing after every block makes a full disk show up here, rather than staying hidden in
        // stdio's buffer until the file is closed.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    // A match on the platform: its score submitted, and what the platform answered.
    static std::string submit(tournament::LocalPlatform& platform, std::uint64_t seed,
                              const std::string& score) {
        // Calling again with the seed of the match in progress retries that match; another seed
        // begins a new one.
        if (!platform.inMatch() || platform.seed() != seed) platform.beginMatch(seed);
        std::string answer = "no answer";
        platform.submitScore(
            score, [&] { answer = "accepted"; }, [&](std::string reason) { answer = reason; });
        // Both callbacks write to the local answer, so it is read only after the pump. If neither
        // has run by then, the caller gets "no answer".
        platform.pump();
        return answer;
    }
    // Turns a MatchRecordError into its text so that tests can search it. An exception of another
    // type passes through and fails the test.
    static std::string message(const std::function<void()>& f) {
        try {
            f();
        } catch (const MatchRecordError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(StoreFaultsTest, AFullDiskKeepsPlayGoingAndSavesOnceThereIsRoom) {
    const fs::path file = dir / "prefs.sqlite3";
    engine::CaptureLog log;
    engine::Prefs prefs = engine::Prefs::open(file);
    ASSERT_TRUE(prefs.isPersistent());
    prefs.setInt("gameplayed", 1);
    prefs.flush();

    // 1 << 20 is 1,048,576 bytes, against 262,144 on the whole disk, so this flush cannot succeed
    // however little else is stored.
    prefs.setString("filler", std::string(1 << 20, 'x'));  // more than the disk holds
    prefs.setInt("gameplayed", 2);
    // Flushed twice on purpose: the second failure in a row must not add a second warning.
    prefs.flush();
    prefs.flush();
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.find("Could not save preferences") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << "one warning per run of failures";
    EXPECT_EQ(prefs.getInt("gameplayed", 0), 2) << "the game reads its writes all the same";
    {
        // A second Prefs on the same file sees what reached the disk, 1, while the first still
        // answers 2 from memory.
        const engine::Prefs disk = engine::Prefs::open(dir / "prefs.sqlite3");
        EXPECT_EQ(disk.getInt("gameplayed", 0), 1) << "the last good flush is intact";
    }

    // The full disk also refuses a record, whole: the old one stays, nothing half-written.
    MatchRecordFile::save(record(1, 10), dir / "a.rec");
    // Ten frames fit beside the preferences; 40000 frames of differing values do not.
    const std::string error =
        message([&] { MatchRecordFile::save(record(2, 40000), dir / "a.rec"); });
    EXPECT_NE(error.find("could not write the record"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(MatchRecordFile::load(dir / "a.rec"), record(1, 10));
    EXPECT_TRUE(support::temporariesBeside(dir / "a.rec").empty());

    // With the big value gone the rest fits again. The 2 set while the disk was full must now
    // reach the file without being set a second time.
    prefs.deleteKey("filler");
    prefs.flush();
    const engine::Prefs disk = engine::Prefs::open(file);
    EXPECT_EQ(disk.getInt("gameplayed", 0), 2);
    EXPECT_FALSE(disk.hasKey("filler"));
}

TEST_F(StoreFaultsTest, AReadOnlyDiskIsAWarningAndTheGameKeepsItsValuesInMemory) {
    {
        // The scope closes the store before the remount, as Linux refuses to make a mount
        // read-only while a file on it is open for writing. There is no flush here, so the value
        // has to be saved by the time prefs is destroyed.
        engine::Prefs prefs = engine::Prefs::open(dir / "prefs.sqlite3");
        prefs.setFloat("music_volume", 0.25f);
    }
    MatchRecordFile::save(record(1, 3), dir / "a.rec");
    readOnly();

    engine::CaptureLog log;
    engine::Prefs prefs = engine::Prefs::open(dir / "prefs.sqlite3");
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "read-only")) << log.lines().size();
    // The fallback of 1 differs from the stored 0.25, so a lost key cannot pass for a read one.
    // Both 0.25 and 0.5 are exact in binary, which makes plain equality sound.
    EXPECT_EQ(prefs.getFloat("music_volume", 1), 0.25f);
    prefs.setFloat("music_volume", 0.5f);
    prefs.flush();
    EXPECT_EQ(prefs.getFloat("music_volume", 1), 0.5f);

    const std::string error = message([&] { MatchRecordFile::save(record(2, 3), dir / "a.rec"); });
    EXPECT_NE(error.find("Read-only file system"), std::string::npos) << error;
    EXPECT_EQ(MatchRecordFile::load(dir / "a.rec"), record(1, 3)) << "still readable";
}

TEST_F(StoreFaultsTest, AFolderWhereTheFileShouldBeIsNeverTouched) {
    fs::create_directory(dir / "a.rec");
    fs::create_directory(dir / "prefs.sqlite3");
    engine::CaptureLog log;
    const engine::Prefs prefs = engine::Prefs::open(dir / "prefs.sqlite3");
    // Preferences fall back to memory with a warning, while the record functions below throw.
    EXPECT_FALSE(prefs.isPersistent());
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "not a regular file"));
    EXPECT_NE(message([&] {
                  MatchRecordFile::save(record(1, 3), dir / "a.rec");
              }).find("could not write the record"),
              std::string::npos);
    EXPECT_NE(message([&] { MatchRecordFile::load(dir / "a.rec"); }).find("not a regular file"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "a.rec"));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite3"));
}

TEST_F(StoreFaultsTest, AFullDiskFailsASubmissionUntilTheLedgerHoldsItAndLosesNoEarlierRow) {
    const fs::path file = dir / "platform.sqlite3";
    engine::CaptureLog log;
    tournament::LocalPlatform platform;
    platform.useLedger(tournament::Ledger::open(file));
    ASSERT_TRUE(platform.matchLedger().isPersistent());
    ASSERT_EQ(submit(platform, 1, "1950"), "accepted");
    // The first match gets its row and its record while there is room; both are compared with the
    // file after the failures.
    ASSERT_TRUE(platform.attachRecord(MatchRecordFile::write(record(1, 10))));

    fill();
    // No room for the next match's row: the score is not accepted, so the game tries again.
    const std::string refused = submit(platform, 2, "2400");
    EXPECT_NE(refused.find("ledger could not keep it"), std::string::npos) << refused;
    // The same seed retries the match already begun, and the refusal must read the same as the
    // first time.
    EXPECT_EQ(submit(platform, 2, "2400"), refused);
    EXPECT_FALSE(platform.attachRecord(MatchRecordFile::write(record(2, 3000))));
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.find("The platform's ledger could not") != std::string::npos) ++warnings;
    // Two refused submissions and one refused record make a single run of failures, hence one
    // warning.
    EXPECT_EQ(warnings, 1) << "one warning per run of failures";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "full"));
    EXPECT_EQ(support::integrityCheck(file), "ok");
    {
        // Opened afresh from the file, so the rows counted are those on disk and not what the
        // running platform remembers.
        const tournament::Ledger disk = tournament::Ledger::open(file);
        ASSERT_EQ(disk.all().size(), 1u) << "the first match is intact, nothing half-added";
        EXPECT_EQ(disk.all()[0].score, "1950");
        EXPECT_EQ(disk.recordOf(disk.all()[0].id), MatchRecordFile::write(record(1, 10)));
    }

    fs::remove(dir / "filler");
    // The third try at match 2, with nothing changed but the room on the disk.
    EXPECT_EQ(submit(platform, 2, "2400"), "accepted");
    EXPECT_TRUE(platform.attachRecord(MatchRecordFile::write(record(2, 3000))));
    const tournament::Ledger disk = tournament::Ledger::open(file);
    const auto rows = disk.all();
    // Three submissions of match 2 must leave one row, so the refused ones added nothing that
    // shows up later.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].score, "2400");
    EXPECT_EQ(rows[1].outcome, "accepted");
    EXPECT_EQ(disk.recordOf(rows[1].id), MatchRecordFile::write(record(2, 3000)));
}

// Mended: a read-only ledger was copied into memory and this run's scores were called accepted,
// then lost at exit. Its matches still list; a new score is refused, as on a full disk.
TEST_F(StoreFaultsTest, AReadOnlyLedgerStillListsItsMatchesAndAcceptsNoScoreItCannotKeep) {
    const fs::path file = dir / "platform.sqlite3";
    {
        // This log takes the messages of the preparing run, so the one opened after the remount
        // holds only those about the read-only ledger. The scope also closes the ledger, without
        // which the remount could fail.
        engine::CaptureLog quiet;
        tournament::LocalPlatform platform;
        platform.useLedger(tournament::Ledger::open(file));
        ASSERT_EQ(submit(platform, 1, "700"), "accepted");
        ASSERT_TRUE(platform.attachRecord("record 1"));
    }
    readOnly();

    engine::CaptureLog log;
    tournament::LocalPlatform platform;
    platform.useLedger(tournament::Ledger::open(file));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "is read-only")) << log.lines().size();
    EXPECT_FALSE(platform.matchLedger().isPersistent());
    const auto rows = platform.matchLedger().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, "700");
    EXPECT_EQ(platform.matchLedger().recordOf(rows[0].id), "record 1");

    // Listing old matches needs only reading, but accepting a score promises to keep it, so this
    // one must be refused.
    const std::string refused = submit(platform, 2, "800");
    EXPECT_NE(refused.find("ledger could not keep it"), std::string::npos) << refused;
    EXPECT_FALSE(platform.attachRecord("record 2"));

    engine::CaptureLog again;
    const tournament::Ledger disk = tournament::Ledger::open(file);
    ASSERT_EQ(disk.all().size(), 1u) << "the file is as it was";
    EXPECT_EQ(disk.all()[0].score, "700");
}

// Where no disk can be mounted: a child whose files may not grow past a limit (a full disk as
// each write sees it) tries to save to stores a run left behind, and reports what went wrong
// through a pipe; afterwards every store still holds exactly what was saved before.
TEST(StoreFileSizeLimit, WritesThatFindNoRoomFailCleanlyAndKeepEverythingSaved) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fsize-" + std::to_string(::getpid()));
    // Process ids are reused, so a run that was cut short may have left stores under this very
    // name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefsFile = dir / "prefs.sqlite3", ledgerFile = dir / "platform.sqlite3",
                   recordFile = dir / "a.rec";
    const std::string firstRecord = "quillmere-record 1\n" + std::string(3000, 'r');
    {
        engine::CaptureLog quiet;
        engine::Prefs prefs = engine::Prefs::open(prefsFile);
        prefs.setInt("gameplayed", 1);
        prefs.flush();
        tournament::LocalPlatform platform;
        platform.useLedger(tournament::Ledger::open(ledgerFile));
        platform.beginMatch(1);
        platform.submitScore("1950", {}, {});
        ASSERT_TRUE(platform.attachRecord(firstRecord));
        MatchRecord r;
        r.matchId = "m";
        r.tallies["n"] = 1;
        MatchRecordFile::save(r, recordFile);
    }
    // 65,536 bytes. Each store must start below it, so that opening and reading work as usual and
    // only growth is refused.
    constexpr rlim_t kLimit = 64 * 1024;
    for (const fs::path& f : {prefsFile, ledgerFile, recordFile})
        ASSERT_LT(fs::file_size(f), kLimit) << f;

    // Made before the fork so that both processes hold it; each then closes the end it does not
    // use.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed EXPECT in the child would be recorded only in the child's copy of memory. It
    // therefore gathers its complaints as text and sends them to the parent.
    if (child == 0) {
        ::close(fds[0]);
        std::string wrong;
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) wrong += what + "\n";
        };
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        // Set after the fork, so it binds the child alone and the parent can still write freely.
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        {
            engine::CaptureLog log;
            engine::Prefs prefs = engine::Prefs::open(prefsFile);
            prefs.setString("filler", std::string(1 << 20, 'x'));
            prefs.setInt("gameplayed", 2);
            prefs.flush();
            expect(log.hasContaining(engine::LogLevel::Warning, "Could not save preferences"),
                   "no warning for the preferences");
            expect(prefs.getInt("gameplayed", 0) == 2, "the game lost its own write");

            tournament::LocalPlatform platform;
            platform.useLedger(tournament::Ledger::open(ledgerFile));
            // A row too big for the room left: the platform must not call it accepted.
            platform.setMatch({.gameParams = {{"difficult", std::string(1 << 17, '1')}}});
            // The match settings carry 1 << 17, or 131,072, characters, twice the limit, so the
            // row of match 2 cannot fit in the file.
            platform.beginMatch(2);
            std::string answer = "no answer";
            platform.submitScore(
                "2400", [&] { answer = "accepted"; }, [&](std::string r) { answer = r; });
            platform.pump();
            expect(answer.find("ledger could not keep it") != std::string::npos,
                   "the submission was answered: " + answer);
            // Clearing the settings makes the row of match 3 small again, so here it is the record
            // of 131,072 bytes that must be refused.
            platform.setMatch({});
            platform.beginMatch(3);
            platform.submitScore("10", {}, {});
            expect(!platform.attachRecord(std::string(1 << 17, 'r')), "a huge record was kept");
            expect(log.hasContaining(engine::LogLevel::Warning, "The platform's ledger could not"),
                   "no warning for the ledger");

            MatchRecord big;
            big.matchId = "m";
            for (int i = 0; i < 40000; ++i)
                big.input.beginFrame(static_cast<double>(i) / 7);
            std::string error = "no error";
            try {
                MatchRecordFile::save(big, recordFile);
            } catch (const MatchRecordError& e) {
                error = e.what();
            }
            expect(error.find("File too large") != std::string::npos, "record: " + error);
        }
        // The limit applies to files, not to pipes, so a long report still gets through. _exit
        // skips the exit handlers and stdio flushing inherited from the parent, whose buffered
        // output would otherwise appear twice.
        const bool sent =
            ::write(fds[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string wrong;
    char buffer[512];
    // Reading ends when no write end is open, which is why the parent closed its own first.
    // Waiting for the child comes afterwards, since a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        wrong.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Also catches a child that crashed or was killed, whose empty report would otherwise look
    // like success.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(wrong, "");

    EXPECT_EQ(support::integrityCheck(prefsFile), "ok");
    EXPECT_EQ(support::integrityCheck(ledgerFile), "ok");
    engine::CaptureLog log;
    const engine::Prefs prefs = engine::Prefs::open(prefsFile);
    EXPECT_EQ(prefs.getInt("gameplayed", 0), 1);
    EXPECT_FALSE(prefs.hasKey("filler"));
    const tournament::Ledger ledger = tournament::Ledger::open(ledgerFile);
    const auto rows = ledger.all();
    // Not an exact count: match 3 may have fitted its small row before its record was refused. The
    // first row must be unchanged, and match 2 must be absent.
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, "1950");
    EXPECT_EQ(ledger.recordOf(rows[0].id), firstRecord);
    for (const tournament::LedgerRow& row : rows)
        EXPECT_NE(row.seed, 2u) << "the refused match left a row";
    EXPECT_EQ(MatchRecordFile::load(recordFile).tally("n"), 1);
    EXPECT_TRUE(support::temporariesBeside(dir / "a.rec").empty());
    // Reopening the stores must give no warning at all. The message is evaluated only on failure,
    // when there is a first line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
