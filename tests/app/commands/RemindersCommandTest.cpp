// `quillmere reminders` only reads the reminders file beside the preferences: a file that is
// damaged or someone else's is a warning with its own exit code and is left as it was, and a
// stored fire time that no clock can hold is refused, never printed as a wrong date.
#include "app/commands/RemindersCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"
#include "platform/services/Notifications.h"
#include "support/CommandRun.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class RemindersCommandTest : public ::testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() / ("quillmere-reminders-command-" + std::to_string(::getpid()));
    fs::path file = folder / "reminders.sqlite3";

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    support::CommandResult run() const {
        return support::runCommand<RemindersCommand>(
            "reminders", {"--prefs", (folder / "prefs.sqlite3").string()});
    }
    static std::string bytesOf(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Mended: a garbage file printed "No reminders pending" and exited 0; an unrelated database got
// the reminders table made inside it.
TEST_F(RemindersCommandTest, AFileThatIsNoReminderStoreIsAWarningWithItsOwnExitCode) {
    struct Case {
        const char* name;
        const char* sql;  // null: the file is plain text
        const char* says;
    };
    for (const Case& c :
         {Case{"garbage", nullptr, "is damaged"},
          Case{"someone else's", "CREATE TABLE notes (text TEXT);", "is not a reminders file"}}) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        if (c.sql == nullptr) {
            std::ofstream(file) << "plain text where the reminders should be, and more of it";
        } else {
            engine::prefs::SqliteDatabase db;
            ASSERT_EQ(db.open(file), SQLITE_OK);
            ASSERT_EQ(db.exec(c.sql), SQLITE_OK);
        }
        const std::string before = bytesOf(file);
        const support::CommandResult result = run();
        EXPECT_EQ(result.code, 3);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("No reminders pending"), std::string::npos) << result.out;
        EXPECT_EQ(bytesOf(file), before) << "left as it was";
    }
}

// Mended: a fire time of INT64_MIN overflowed the clock (undefined behaviour) and INT64_MAX
// printed as a date in 1969.
TEST_F(RemindersCommandTest, AFireTimeNoClockCanHoldIsRefusedAndTheRestListed) {
    {
        engine::DesktopNotifications store(file);
        store.send({.title = "Come back",
                    .text = "A match is waiting",
                    .fireTime = engine::WallClock::now() + std::chrono::hours(2),
                    .channel = "channel_id"});
    }
    {
        engine::prefs::SqliteDatabase db;
        ASSERT_EQ(db.open(file), SQLITE_OK);
        for (const std::int64_t at :
             {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
            ASSERT_EQ(db.exec("INSERT INTO reminders (title, text, fire_time, channel) VALUES"
                              " ('Broken', 'text', " +
                              std::to_string(at) + ", 'channel_id')"),
                      SQLITE_OK);
        }
    }
    const support::CommandResult result = run();
    EXPECT_EQ(result.code, 3);
    EXPECT_NE(result.out.find("Come back"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("Broken"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("2 reminder(s)"), std::string::npos) << result.err;

    const engine::DesktopNotifications game(file);
    ASSERT_EQ(game.pending().size(), 1u) << "the game refuses them as well";
    EXPECT_EQ(game.pending()[0].title, "Come back");
}

}  // namespace
}  // namespace game
