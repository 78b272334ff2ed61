/*
 * Checks a preferences store against real SQLite files in a throwaway folder. Most tests write
 * through one store, end it or flush it, then open another on the same file to see what reached
 * the disk; the inner blocks are there to end a store at a known point. Damage, refusals and locks
 * are made with raw bytes or raw SQL behind the store, and a CaptureLog counts the warnings that
 * follow. Stores opened with merge rules take turns flushing to show how counts and bests combine.
 * The default path is tested apart from the fixture, through environment variables.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no file passes from one test to the next.
// Tests that loop over cases share one folder, though, and have to remove file_ or use a subfolder
// per case themselves.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and a random number together keep test processes that run at the same
        // time out of each other's folders.
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("quillmere-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(dir_);
        // Only the path is set here. Nothing exists at it until a test writes bytes or opens a
        // store, which the "missing file" case relies on.
        file_ = dir_ / "prefs.sqlite3";
    }

    void TearDown() override {
        // With an error code passed in, a failed removal is reported there instead of thrown, so
        // leftovers do not fail a test that passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static void writeBytes(const fs::path& file, const std::string& bytes) {
        // Binary mode keeps line ends as they are, and truncation drops the old content, so the
        // file holds exactly these bytes; an empty string leaves a file of length zero. The stream
        // closes on return, before the caller opens the file again.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Edits the file behind the store's back, as another program or a broken disk would.
    static void runSql(const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only, which is why the helper returns void; the
        // test that called it carries on.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        // SQLite allocated the error text, so it is copied before being freed. The connection is
        // closed before the result is checked, so a failing statement leaves no open handle or
        // lock on the file.
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Changes the key's copy in the table's key index, not the row itself: every page stays
    // well-formed (the quick check passes), but lookups by key no longer find the row.
    static void breakIndex(const fs::path& file, const std::string& key) {
        // Both numbers are read through a connection that is closed before the file is rewritten
        // as plain bytes below, so SQLite never has the file open during the edit.
        int pageSize = 0, indexPage = 0;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_stmt* st = nullptr;
            // Gives one row per index in the file, with the page size beside the page where the
            // index starts. Only the first row is read.
            sqlite3_prepare_v2(db,
                               "SELECT (SELECT page_size FROM pragma_page_size), rootpage"
                               " FROM sqlite_schema WHERE type = 'index'",
                               -1, &st, nullptr);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            pageSize = sqlite3_column_int(st, 0);
            indexPage = sqlite3_column_int(st, 1);
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
        std::string bytes = readBytes(file);
        // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize: with 4096-byte
        // pages, page 3 starts at byte 8192.
        const size_t from = static_cast<size_t>(indexPage - 1) * static_cast<size_t>(pageSize);
        // Searching from the index page on skips copies of the key on earlier pages, such as the
        // row's own. The check below refuses a match past this page, and also npos, which is
        // larger than any offset. The index must therefore be small enough to have the key on its
        // root page.
        const size_t at = bytes.find(key, from);
        ASSERT_LT(at, from + static_cast<size_t>(pageSize));
        bytes[at] = static_cast<char>(bytes[at] + 1);  // "k" becomes "l", still in order
        writeBytes(file, bytes);
    }

    // Files moved aside next to `file`.
    static std::vector<fs::path> asideCopies(const fs::path& file) {
        std::vector<fs::path> found;
        const std::string prefix = file.filename().string() + ".corrupt-";
        for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a starts-with test that does not scan the rest.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static int warningsContaining(const CaptureLog& log, std::string_view fragment) {
        // Counts lines, not matches: a warning that holds the fragment twice adds one. Lines of
        // other levels are passed over even if the text fits.
        int n = 0;
        for (const CaptureLog::Line& line : log.lines()) {
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsTest, NewStoreReadsEveryTypesDefaultWithoutWarning) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
    } cases[] = {
        {"missing file", [](const fs::path&) {}},
        {"zero-byte file", [](const fs::path& file) { writeBytes(file, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store opened in the case before may have left a file here, and the "missing file"
        // case would no longer be one if the order changed.
        fs::remove(file_);
        c.prepare(file_);
        // Made before the store so that messages from the opening itself are caught. An absent or
        // empty file is a normal first start and must log nothing.
        CaptureLog log;
        Prefs prefs = Prefs::open(file_);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_FALSE(prefs.hasKey("music_volume"));
        EXPECT_EQ(prefs.getInt("gameplayed", 7), 7);
        EXPECT_EQ(prefs.getFloat("music_volume", 0.25f), 0.25f);
        EXPECT_EQ(prefs.getString("LastSavedDate", "never"), "never");
    }
}

TEST_F(PrefsTest, UnflushedWriteIsReadBackAtOnceButNotYetOnDisk) {
    Prefs prefs = Prefs::open(file_);
    prefs.setInt("Timeslaunched", 3);
    EXPECT_EQ(prefs.getInt("Timeslaunched", 0), 3);
    EXPECT_TRUE(prefs.hasKey("Timeslaunched"));
    // A second store knows only what is on disk, so it stands in for the next run of the game
    // while the first one is still open.
    EXPECT_FALSE(Prefs::open(file_).hasKey("Timeslaunched"));

    prefs.flush();
    EXPECT_EQ(Prefs::open(file_).getInt("Timeslaunched", 0), 3);
}

TEST_F(PrefsTest, ValuesAndKeysRoundTripBitForBitThroughTheFile) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // These are values that a trip through decimal text or a plain comparison could blur: 0.1f has
    // no exact binary form, -0.0f compares equal to 0, and the smallest denormal is easily flushed
    // to zero.
    const std::vector<float> floats = {0.1f,
                                       1e-7f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The text with a NUL in it is built with its length, 3 + 1 + 6 = 10, because the constructor
    // without one would stop at the NUL and test only "nul". The odd key "a\0b" is given its
    // length of 3 for the same reason.
    const std::vector<std::string> texts = {"",
                                            "0001-01-01 00:00:00",
                                            "ünïcødé ✓",
                                            std::string("nul\0inside", 10),
                                            std::string(100000, 'x'),
                                            "'); DROP TABLE prefs; --"};
    // Keys that would break SQL pasted together from strings, and keys differing only in case.
    const std::vector<std::string> oddKeys = {"", "k'ey\"; --", "ClickCount", "clickcount",
                                              std::string("a\0b", 3)};

    {
        Prefs prefs = Prefs::open(file_);
        for (std::size_t i = 0; i < ints.size(); ++i)
            prefs.setInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            prefs.setFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            prefs.setString("text" + std::to_string(i), texts[i]);
        }
        // Each odd key gets its own number, so two keys taken for one would show: if case were
        // ignored, "ClickCount" (102) would read back the 103 stored for "clickcount".
        for (std::size_t i = 0; i < oddKeys.size(); ++i)
            prefs.setInt(oddKeys[i], int(i) + 100);
        prefs.flush();
    }

    const Prefs prefs = Prefs::open(file_);
    // The default of 42 is none of the stored values, so a key that was lost cannot pass for one
    // that was read.
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(prefs.getInt("int" + std::to_string(i), 42), ints[i]) << i;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = prefs.getFloat("float" + std::to_string(i), 42.0f);
        // Compares bits, because NaN is not equal to itself and would fail a plain comparison,
        // while -0.0f equals 0.0f and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(prefs.getString("text" + std::to_string(i), "default"), texts[i]) << i;
    }
    for (std::size_t i = 0; i < oddKeys.size(); ++i) {
        EXPECT_EQ(prefs.getInt(oddKeys[i], -1), int(i) + 100) << i;
    }
}

TEST_F(PrefsTest, DestroyingTheStoreSavesWritesThatWereNeverFlushed) {
    {
        Prefs prefs = Prefs::open(file_);
        prefs.setInt("BestScoreToday", 1200);
        prefs.setString("LastSavedDate", "2024-05-01 10:00:00");
    }
    const Prefs prefs = Prefs::open(file_);
    EXPECT_EQ(prefs.getInt("BestScoreToday", 0), 1200);
    EXPECT_EQ(prefs.getString("LastSavedDate", ""), "2024-05-01 10:00:00");
}

TEST_F(PrefsTest, QuittingTheGameSavesWritesThatWereNeverFlushed) {
    {
        EngineConfig config;
        // Must be set before the config is moved into the engine on the next line.
        config.prefsFile = file_;
        Engine engine(std::move(config));
        engine.prefs().setInt("LaunchCount", 3);
        engine.frame(1.0 / 60);
        engine.quit();
    }
    EXPECT_EQ(Prefs::open(file_).getInt("LaunchCount", 0), 3);
}

TEST_F(PrefsTest, MovedStoreSavesOnceAndAssignedOverStoreSavesFirst) {
    const fs::path other = dir_ / "other.sqlite3";
    {
        Prefs first = Prefs::open(file_);
        first.setInt("haptic", 0);
        // The unsaved write has to travel with the move, so that the new store can both read it
        // and save it later.
        Prefs moved = std::move(first);
        EXPECT_EQ(moved.getInt("haptic", 1), 0);

        moved = Prefs::open(other);
        // Assigning over the store must not drop its pending write.
        EXPECT_EQ(Prefs::open(file_).getInt("haptic", 1), 0);
        // From here the store stands for the other file, so this write must end up there when the
        // block closes.
        moved.setInt("haptic", 1);
    }
    EXPECT_EQ(Prefs::open(other).getInt("haptic", 0), 1);
}

TEST_F(PrefsTest, FailedFlushLeavesEveryKeyAtItsOldValueAndRetriesLater) {
    {
        Prefs prefs = Prefs::open(file_);
        prefs.setInt("alpha", 1);
    }
    // Keys are saved in key order, so "alpha" and "beta" are written before "zeta" is refused.
    runSql(file_,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zeta'"
           " BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    CaptureLog log;
    Prefs prefs = Prefs::open(file_);
    prefs.setInt("alpha", 2);
    prefs.setInt("beta", 2);
    prefs.setInt("zeta", 2);
    // The trigger refuses both flushes, yet a single warning is expected: a failure that repeats
    // is not reported again.
    prefs.flush();
    prefs.flush();
    EXPECT_EQ(warningsContaining(log, "Could not save preferences"), 1);
    // A refused flush keeps the new values in memory, so the game goes on reading what it set.
    EXPECT_EQ(prefs.getInt("alpha", 0), 2);
    {
        const Prefs disk = Prefs::open(file_);
        // RAISE(ABORT) undoes only the statement that hit it, so the earlier write of "alpha"
        // would survive if the rest were committed. Reading 1 here shows that the whole flush was
        // rolled back.
        EXPECT_EQ(disk.getInt("alpha", 0), 1);
        EXPECT_FALSE(disk.hasKey("beta"));
        EXPECT_FALSE(disk.hasKey("zeta"));
    }

    runSql(file_, "DROP TRIGGER refuse;");
    // Nothing is set again after the trigger is gone, so the three values that arrive are the ones
    // still pending from the refused flushes.
    prefs.flush();
    const Prefs disk = Prefs::open(file_);
    EXPECT_EQ(disk.getInt("alpha", 0), 2);
    EXPECT_EQ(disk.getInt("beta", 0), 2);
    EXPECT_EQ(disk.getInt("zeta", 0), 2);
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    // An empty optional means that reading as that type must give the default. In the "numeric
    // text" case the stored "1" must come back as text only, with getInt answering -9 rather than
    // 1.
    const struct {
        const char* name;
        std::function<void(Prefs&)> write;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asText;
    } cases[] = {
        {"int", [](Prefs& p) { p.setInt("k", 1); }, 1, {}, {}},
        {"float", [](Prefs& p) { p.setFloat("k", 1.0f); }, {}, 1.0f, {}},
        {"numeric text", [](Prefs& p) { p.setString("k", "1"); }, {}, {}, "1"},
        {"int rewritten as text",
         [](Prefs& p) {
             p.setInt("k", 1);
             p.setString("k", "one");
         },
         {},
         {},
         "one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file_);
        // Run twice for each case, first on the store that took the write and then on one loaded
        // from the file, so that memory and disk must agree on the type. The defaults -9 and
        // "default" occur in no case.
        auto check = [&](const Prefs& prefs) {
            EXPECT_EQ(prefs.getInt("k", -9), c.asInt.value_or(-9));
            EXPECT_EQ(prefs.getFloat("k", -9.0f), c.asFloat.value_or(-9.0f));
            EXPECT_EQ(prefs.getString("k", "default"), c.asText.value_or("default"));
            EXPECT_TRUE(prefs.hasKey("k"));
        };
        {
            Prefs prefs = Prefs::open(file_);
            c.write(prefs);
            check(prefs);
        }
        check(Prefs::open(file_));
    }
}

TEST_F(PrefsTest, DeletedKeyStaysGoneAfterReopen) {
    {
        Prefs prefs = Prefs::open(file_);
        prefs.setInt("rewardcue", 4);
        prefs.setInt("rewardtable", 5);
        prefs.setInt("rewardframe", 6);
    }
    {
        Prefs prefs = Prefs::open(file_);
        prefs.deleteKey("rewardcue");
        // Deleted and then set again before anything is saved: the later call must win, leaving 50
        // on disk rather than no key or the old 5.
        prefs.deleteKey("rewardtable");
        prefs.setInt("rewardtable", 50);
        // Deleting a key that does not exist must not disturb the saving of the other changes.
        prefs.deleteKey("never-stored");
        EXPECT_FALSE(prefs.hasKey("rewardcue"));
        EXPECT_EQ(prefs.getInt("rewardcue", -1), -1);
    }
    const Prefs prefs = Prefs::open(file_);
    EXPECT_FALSE(prefs.hasKey("rewardcue"));
    EXPECT_EQ(prefs.getInt("rewardtable", 0), 50);
    EXPECT_EQ(prefs.getInt("rewardframe", 0), 6);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"not a database",
         [](const fs::path& file) {
             // 512 times 8 characters make 4096 bytes of text, without the header that begins an
             // SQLite file.
             std::string garbage;
             for (int i = 0; i < 512; ++i)
                 garbage += "garbage!";
             writeBytes(file, garbage);
         }},
        {"truncated",
         [](const fs::path& file) {
             {
                 Prefs prefs = Prefs::open(file);
                 // 200 values of 1000 characters make a file of well over 200,000 bytes, so
                 // cutting it in half takes away many whole pages and not just a spare tail.
                 for (int i = 0; i < 200; ++i) {
                     prefs.setString("k" + std::to_string(i),
                                     std::string(1000, char('a' + i % 26)));
                 }
             }
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"someone else's database",
         [](const fs::path& file) { runSql(file, "CREATE TABLE scores (name TEXT, score INT);"); }},
        {"unknown layout version",
         [](const fs::path& file) {
             // The temporary store is destroyed at the end of this statement, which saves the key,
             // so the file is complete and closed before the SQL changes it.
             Prefs::open(file).setInt("k", 1);
             runSql(file, "PRAGMA user_version = 7;");
         }},
        {"index out of step with its table",
         [](const fs::path& file) {
             Prefs::open(file).setInt("k", 1);
             breakIndex(file, "k");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so a copy set aside by one case cannot be counted in
        // the next.
        const fs::path file = dir_ / c.name / "prefs.sqlite3";
        fs::create_directories(file.parent_path());
        c.damage(file);
        // Taken after the damage and before the store opens the file, to prove that the copy set
        // aside is the damaged file byte for byte.
        const std::string damaged = readBytes(file);

        {
            CaptureLog log;
            Prefs prefs = Prefs::open(file);
            EXPECT_EQ(warningsContaining(log, "damaged"), 1);
            EXPECT_TRUE(log.hasContaining(LogLevel::Warning, file.string()));
            EXPECT_TRUE(prefs.isPersistent());
            EXPECT_FALSE(prefs.hasKey("k"));
            EXPECT_EQ(prefs.getInt("k", 77), 77);
            // Saved when the block ends, which shows that the fresh store really has a working
            // file behind it.
            prefs.setInt("after", 42);

            const std::vector<fs::path> aside = asideCopies(file);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readBytes(aside[0]), damaged);
            EXPECT_TRUE(log.hasContaining(LogLevel::Warning, aside[0].string()));
        }

        // A new log for the second opening: the damage was dealt with in the first, so this run
        // must be silent.
        CaptureLog log;
        EXPECT_EQ(Prefs::open(file).getInt("after", 0), 42);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PrefsTest, AValueOfTheWrongTypeResetsThatKeyAloneAndKeepsTheRest) {
    {
        Prefs prefs = Prefs::open(file_);
        prefs.setInt("k", 1);
        prefs.setInt("best", 900);
        prefs.setFloat("volume", 0.25f);
    }
    // Changes only the value column, so the row written as an int now holds text while the
    // database stays well-formed.
    runSql(file_, "UPDATE prefs SET value = 'one' WHERE key = 'k';");
    {
        CaptureLog log;
        Prefs prefs = Prefs::open(file_);
        EXPECT_EQ(warningsContaining(log, "\"k\" held a value of the wrong type"), 1);
        EXPECT_FALSE(prefs.hasKey("k"));
        EXPECT_EQ(prefs.getInt("k", 77), 77);
        EXPECT_EQ(prefs.getInt("best", 0), 900);
        EXPECT_EQ(prefs.getFloat("volume", 1), 0.25f);
        EXPECT_TRUE(asideCopies(file_).empty()) << "the store itself is fine";
    }
    // The bad row was removed on the way out: the next run reads cleanly.
    CaptureLog log;
    const Prefs prefs = Prefs::open(file_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(prefs.getInt("best", 0), 900);
}

TEST_F(PrefsTest, AStoredKeyOfAnyTextIsWarnedAboutShortAndEscaped) {
    Prefs::open(file_).setInt("k", 1);
    // The hex of 100,000 zero bytes is 200,000 characters of '0', so the key is 200,005 characters
    // long and starts with an escape byte, "[2J" and a newline. The value 'one' does not fit the
    // stored int, which brings up the warning that quotes the key.
    runSql(file_,
           "UPDATE prefs SET key = char(27) || '[2J' || char(10) || hex(zeroblob(100000)), "
           "value = 'one' WHERE key = 'k';");
    CaptureLog log;
    Prefs::open(file_);
    // Byte 27 must appear as the four characters \x1b and the newline as \x0a, so a stored key
    // cannot send control codes to a terminal or split a log line. The length limit below shows
    // that the key is also cut short.
    ASSERT_EQ(warningsContaining(log, "\"\\x1b[2J\\x0a0000"), 1);
    for (const auto& line : log.lines())
        EXPECT_LT(line.text.size(), 300u);
}

TEST_F(PrefsTest, AStoreLockedAtStartIsTriedAgainAtTheNextFlush) {
    Prefs::open(file_).setInt("best", 900);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, and it is held until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    CaptureLog log;
    Prefs prefs = Prefs::open(file_);
    EXPECT_EQ(warningsContaining(log, "is locked by another program"), 1);
    EXPECT_FALSE(prefs.isPersistent());
    prefs.setInt("launches", 1);
    prefs.flush();  // still locked: kept for later, no second warning
    EXPECT_EQ(warningsContaining(log, "locked"), 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Replaces the 1 set while the file was locked; only this later value should be saved.
    prefs.setInt("launches", 2);
    // This flush has two jobs: to load what the file already holds, the best of 900, and to save
    // what was set while it could not be opened.
    prefs.flush();
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.getInt("best", 0), 900) << "the stored keys load once it opens";
    EXPECT_EQ(prefs.getInt("launches", 0), 2);

    const Prefs reopened = Prefs::open(file_);
    EXPECT_EQ(reopened.getInt("launches", 0), 2);
    EXPECT_EQ(reopened.getInt("best", 0), 900);
}

// Mended: two processes on one file lost updates. Each flushed the value it computed from what
// it read at start, so a count went back (two windows' "gameplayed" read 4 after six matches) and
// a best fell to the other process's smaller one.
TEST_F(PrefsTest, TwoStoresOnOneFileLoseNoCountAndNoBest) {
    // Names the keys that need a rule when another store has changed them. A count adds up the
    // increments of all stores, and a best keeps the higher score.
    const Prefs::Merges merges{{"played", Prefs::Merge::Count}, {"best", Prefs::Merge::Best}};
    Prefs a = Prefs::open(file_, merges);
    Prefs b = Prefs::open(file_, merges);
    // One match as the game would record it: each store works from what it last read, which may be
    // out of date.
    auto play = [](Prefs& p, int best) {
        p.setInt("played", p.getInt("played", 0) + 1);
        if (p.getInt("best", 0) < best) p.setInt("best", best);
        p.flush();
    };
    // The stored count goes 1, 2, 3, 4, 5. On b's first turn it still reads 0 and sets 1, but that
    // is an increment of one on top of a's 1, so the file gets 2. The best goes 10783, 21397 and
    // then stays, as a's 15000 is below it.
    play(a, 10783);
    play(b, 21397);
    play(a, 15000);  // a still believes 10783 is the best
    play(b, 900);
    play(a, 300);
    EXPECT_EQ(a.getInt("played", 0), 5) << "a flush reads back what the others stored";
    EXPECT_EQ(b.getInt("best", 0), 21397);
    const Prefs reopened = Prefs::open(file_);
    EXPECT_EQ(reopened.getInt("played", 0), 5);
    EXPECT_EQ(reopened.getInt("best", 0), 21397);
}

TEST_F(PrefsTest, ACountFlushedLateStillAddsOnlyItsOwnIncrements) {
    const Prefs::Merges merges{{"launches", Prefs::Merge::Count}};
    Prefs::open(file_).setInt("launches", 10);
    Prefs a = Prefs::open(file_, merges);
    Prefs b = Prefs::open(file_, merges);
    a.setInt("launches", a.getInt("launches", 0) + 1);  // not flushed by its writer
    for (int i = 0; i < 3; ++i) {
        b.setInt("launches", b.getInt("launches", 0) + 1);
        b.flush();
    }
    // Second increment since a read 10, so a now holds 12 while b has brought the file to 13. What
    // a adds is its own 12 - 10 = 2, giving 15; writing the 12 itself would lose b's three.
    a.setInt("launches", a.getInt("launches", 0) + 1);
    a.flush();
    EXPECT_EQ(a.getInt("launches", 0), 15);
    // The flush must also move a's starting point to 15. If the two increments already saved were
    // counted again, the file would end at 18 instead of 16.
    a.setInt("launches", a.getInt("launches", 0) + 1);
    a.flush();
    EXPECT_EQ(Prefs::open(file_).getInt("launches", 0), 16);
}

// A best goes back to 0 on a new day; that reset must land, unless another process stored a new
// best since this one read the key (then the other's best of the new day stands).
TEST_F(PrefsTest, ABestsResetLandsOnlyOverTheValueItReplaced) {
    const Prefs::Merges merges{{"today", Prefs::Merge::Best}};
    Prefs::open(file_).setInt("today", 3000);
    {
        Prefs a = Prefs::open(file_, merges);
        // Lower than the stored 3000, yet it must land, because the file still holds the value
        // that a read.
        a.setInt("today", 0);
        a.flush();
        EXPECT_EQ(a.getInt("today", -1), 0);
    }
    EXPECT_EQ(Prefs::open(file_).getInt("today", -1), 0);

    Prefs::open(file_).setInt("today", 3000);
    // Both stores read 3000 here, before b resets the key and stores 500. That leaves a with an
    // old reading, so its own reset below must give way.
    Prefs a = Prefs::open(file_, merges);
    Prefs b = Prefs::open(file_, merges);
    b.setInt("today", 0);
    b.flush();
    b.setInt("today", 500);
    b.flush();
    a.setInt("today", 0);  // a's new-day reset, from the 3000 it read
    a.flush();
    EXPECT_EQ(Prefs::open(file_).getInt("today", -1), 500);
}

// Found by the two-process harness: a summary reads the best at its start and writes a new one
// seconds later; a flush of another key in between read back the other process's higher best,
// and the late write, taken for a reset, lowered it.
TEST_F(PrefsTest, ABestDecidedOnAnEarlierReadNeverLowersTheStoredOne) {
    const Prefs::Merges merges{{"best", Prefs::Merge::Best}, {"ads", Prefs::Merge::Count}};
    Prefs::open(file_).setInt("best", 15000);
    Prefs a = Prefs::open(file_, merges);
    Prefs b = Prefs::open(file_, merges);
    const int readAtStart = a.getInt("best", 0);
    b.setInt("best", 19045);
    b.flush();
    // Gives the flush something to save other than the best; what matters is that a's copy of the
    // best rises to 19045 as a side effect.
    a.setInt("ads", a.getInt("ads", 0) + 1);
    a.flush();  // reads back b's best
    // The decision uses the 15000 read at the start, so 17542 counts as a new best. By now a's own
    // copy is 19045, which makes this write a step down, like the reset in the test above, but
    // here the higher stored value must stand.
    if (readAtStart < 17542) a.setInt("best", 17542);
    a.flush();
    EXPECT_EQ(Prefs::open(file_).getInt("best", 0), 19045);
}

TEST_F(PrefsTest, AFlushWritesOnlyItsOwnKeysAndPlainValuesGoToTheLastWriter) {
    Prefs a = Prefs::open(file_);
    Prefs b = Prefs::open(file_);
    a.setFloat("music", 0.25f);
    a.setInt("haptic", 0);
    a.flush();
    // When b was opened, neither "music" nor "haptic" was stored. Its flush must send "sfx" alone
    // and leave a's two keys as they are.
    b.setFloat("sfx", 0.5f);
    b.flush();
    EXPECT_EQ(b.getFloat("music", 1), 0.25f) << "read back at b's flush";
    // With no merge rule for the key, the later flush simply replaces a's 0.
    b.setInt("haptic", 1);
    b.flush();
    const Prefs reopened = Prefs::open(file_);
    EXPECT_EQ(reopened.getFloat("music", 1), 0.25f);
    EXPECT_EQ(reopened.getFloat("sfx", 1), 0.5f);
    EXPECT_EQ(reopened.getInt("haptic", -1), 1);
}

TEST_F(PrefsTest, SecondDamagedFileInTheSameSecondGetsItsOwnAsideName) {
    for (int i = 0; i < 2; ++i) {
        // The first round leaves a fresh store at this path, which is overwritten with new damage.
        // Two copies at the end mean that the second move did not replace the first, even when
        // both happen within one second.
        writeBytes(file_, "definitely not SQLite, number " + std::to_string(i));
        CaptureLog log;
        Prefs::open(file_);
    }
    EXPECT_EQ(asideCopies(file_).size(), 2u);
}

TEST_F(PrefsTest, UnusableLocationKeepsWorkingInMemory) {
    const fs::path blocker = dir_ / "blocker";
    const struct {
        const char* name;
        fs::path file;
        std::function<void()> prepare;
    } cases[] = {
        {"folder at the file's path", file_, [this] { fs::create_directory(file_); }},
        {"parent is a file", blocker / "prefs.sqlite3", [&] { writeBytes(blocker, "x"); }},
        {"no path", fs::path(), [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Declared outside the inner block so that it outlives the store and also catches what the
        // store logs while being destroyed.
        CaptureLog log;
        {
            Prefs prefs = Prefs::open(c.file);
            EXPECT_EQ(warningsContaining(log, "in memory only"), 1);
            EXPECT_FALSE(prefs.isPersistent());
            prefs.setFloat("sfx_volume", 0.5f);
            prefs.flush();
            EXPECT_EQ(prefs.getFloat("sfx_volume", 1.0f), 0.5f);
        }
        // One line in all, for the opening, the flush and the destruction together: the player is
        // told once that nothing will be kept.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The folder made by the first case must still be in place; it is not to be moved aside like a
    // damaged file.
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(asideCopies(file_).empty());
}

TEST_F(PrefsTest, MissingFoldersAreCreated) {
    const fs::path file = dir_ / "a" / "b" / "prefs.sqlite3";
    CaptureLog log;
    // Neither "a" nor "b" exists yet, so both must be made by the time this temporary store has
    // saved and gone.
    Prefs::open(file).setInt("gameplayed", 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Prefs::open(file).getInt("gameplayed", 0), 1);
}

TEST_F(PrefsTest, InMemoryStoreKeepsValuesAndNeverWarns) {
    CaptureLog log;
    Prefs prefs = Prefs::inMemory();
    prefs.setString("LastSavedDate", "today");
    // A store that was asked to live in memory has nothing to save and says nothing, unlike one
    // that fell back to memory because its path was unusable.
    prefs.flush();
    EXPECT_EQ(prefs.getString("LastSavedDate", ""), "today");
    EXPECT_FALSE(prefs.isPersistent());
    EXPECT_TRUE(prefs.file().empty());
    EXPECT_TRUE(log.lines().empty());
}

// Sets or clears environment variables for one scope, then puts the old values back.
class ScopedEnv {
  public:
    void set(const char* name, std::optional<std::string> value) {
        // Only the first call for a name saves the old value. A second call would otherwise save
        // the test's own value and put that back at the end.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because a later setenv may overwrite what getenv points to. No
            // value means the variable was not set, which differs from set but empty.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        apply(name, value);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            apply(name.c_str(), value);
    }

  private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        // An empty string still sets the variable, and only a missing value removes it. The path
        // test needs both, for its "empty override ignored" and "nothing set" cases.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PrefsDefaultPathTest, OverrideThenXdgThenHome) {
    using Var = std::optional<std::string>;
    // {} leaves a variable unset and "" sets it to nothing; both must be passed over, and so must
    // a relative XDG folder. With nothing set, the path is empty, and the "no path" case above
    // shows that such a store works in memory only.
    const struct {
        const char* name;
        Var override, xdg, home;
        fs::path expected;
    } cases[] = {
        {"override wins", "/tmp/mine.db", "/data", "/home/u", "/tmp/mine.db"},
        {"xdg", {}, "/data", "/home/u", "/data/quillmere/prefs.sqlite3"},
        {"empty override ignored", "", "/data", "/home/u", "/data/quillmere/prefs.sqlite3"},
        {"home fallback", {}, {}, "/home/u", "/home/u/.local/share/quillmere/prefs.sqlite3"},
        {"empty xdg", {}, "", "/home/u", "/home/u/.local/share/quillmere/prefs.sqlite3"},
        {"relative xdg", {}, "data", "/home/u", "/home/u/.local/share/quillmere/prefs.sqlite3"},
        {"nothing set", {}, {}, {}, fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the real environment is back before the next one starts. All
        // three variables are set or cleared each time, which keeps the machine's own values out
        // of the result.
        ScopedEnv env;
        env.set("QUILLMERE_PREFS", c.override);
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(Prefs::defaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace engine
