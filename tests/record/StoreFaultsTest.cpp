// The stores on a full disk, on a read-only disk and with a folder where the file should be:
// a clear warning or error, nothing already saved is damaged, and the game keeps going. The disks
// are small tmpfs mounts, so these tests need to be allowed to mount (root); they skip otherwise.
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "record/MatchRecordFile.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

class StoreFaultsTest : public ::testing::Test {
  protected:
    fs::path dir = fs::path(::testing::TempDir()) / ("faults-" + std::to_string(::getpid()));
    bool mounted = false;

    void SetUp() override {
        fs::create_directories(dir);
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void readOnly() {
        ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0)
            << std::strerror(errno);
    }
    static MatchRecord record(std::int64_t n, std::size_t frames) {
        MatchRecord r;
        r.matchId = "m";
        for (std::size_t i = 0; i < frames; ++i)
            r.input.beginFrame(static_cast<double>(i) / 7);  // no two alike: one line each
        r.tallies["n"] = n;
        return r;
    }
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
    qm::CaptureLog log;
    qm::Prefs prefs = qm::Prefs::open(file);
    ASSERT_TRUE(prefs.isPersistent());
    prefs.setInt("gameplayed", 1);
    prefs.flush();

    prefs.setString("filler", std::string(1 << 20, 'x'));  // more than the disk holds
    prefs.setInt("gameplayed", 2);
    prefs.flush();
    prefs.flush();
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.find("Could not save preferences") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << "one warning per run of failures";
    EXPECT_EQ(prefs.getInt("gameplayed", 0), 2) << "the game reads its writes all the same";
    {
        const qm::Prefs disk = qm::Prefs::open(dir / "prefs.sqlite3");
        EXPECT_EQ(disk.getInt("gameplayed", 0), 1) << "the last good flush is intact";
    }

    // The full disk also refuses a record, whole: the old one stays, nothing half-written.
    MatchRecordFile::save(record(1, 10), dir / "a.rec");
    const std::string error =
        message([&] { MatchRecordFile::save(record(2, 40000), dir / "a.rec"); });
    EXPECT_NE(error.find("could not write the record"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(MatchRecordFile::load(dir / "a.rec"), record(1, 10));
    EXPECT_FALSE(fs::exists(dir / "a.rec.partial"));

    prefs.deleteKey("filler");
    prefs.flush();
    const qm::Prefs disk = qm::Prefs::open(file);
    EXPECT_EQ(disk.getInt("gameplayed", 0), 2);
    EXPECT_FALSE(disk.hasKey("filler"));
}

TEST_F(StoreFaultsTest, AReadOnlyDiskIsAWarningAndTheGameKeepsItsValuesInMemory) {
    {
        qm::Prefs prefs = qm::Prefs::open(dir / "prefs.sqlite3");
        prefs.setFloat("music_volume", 0.25f);
    }
    MatchRecordFile::save(record(1, 3), dir / "a.rec");
    readOnly();

    qm::CaptureLog log;
    qm::Prefs prefs = qm::Prefs::open(dir / "prefs.sqlite3");
    EXPECT_TRUE(log.hasContaining(qm::LogLevel::Warning, "read-only")) << log.lines().size();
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
    qm::CaptureLog log;
    const qm::Prefs prefs = qm::Prefs::open(dir / "prefs.sqlite3");
    EXPECT_FALSE(prefs.isPersistent());
    EXPECT_TRUE(log.hasContaining(qm::LogLevel::Warning, "not a regular file"));
    EXPECT_NE(message([&] {
                  MatchRecordFile::save(record(1, 3), dir / "a.rec");
              }).find("could not write the record"),
              std::string::npos);
    EXPECT_NE(message([&] { MatchRecordFile::load(dir / "a.rec"); }).find("not a regular file"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "a.rec"));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite3"));
}

}  // namespace
}  // namespace quill
