// Two first starts at once: several processes open the preferences, the platform's ledger and
// the reminders in a folder where none exists yet, all at the same moment. Each must get the
// stores on disk (none falls back to memory, none warns) and every one's write must be there.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Notifications.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kProcesses = 4;
constexpr int kRounds = 30;

// The child's exit code: a bit for each store that did not come up on disk, and one for a warning.
[[noreturn]] void startUp(const fs::path& dir, int gate, int n) {
    char go = 0;
    if (::read(gate, &go, 1) < 0) ::_exit(64);  // the parent closes the pipe: all start at once
    engine::CaptureLog log;
    int code = 0;
    engine::Prefs prefs =
        engine::Prefs::open(dir / "prefs.sqlite3", {{"starts", engine::PrefsMerge::Count}});
    if (!prefs.isPersistent()) code |= 1;
    prefs.setInt("starts", prefs.getInt("starts", 0) + 1);
    prefs.flush();
    tournament::Ledger ledger = tournament::Ledger::open(dir / "platform.sqlite3");
    if (!ledger.isPersistent() || ledger.add({.difficulty = std::to_string(n)}) == 0) code |= 2;
    engine::DesktopNotifications reminders(dir / "reminders.sqlite3");
    reminders.send({.title = "t" + std::to_string(n),
                    .fireTime = engine::WallClock::now() + std::chrono::hours(1)});
    if (!log.lines().empty()) code |= 4;
    ::_exit(code);
}

// Mended: 6 of 120 first starts failed to make the preferences ("table prefs already exists")
// and ran in memory; 35 of 120 kept the ledger in memory (its first read came before its busy
// timeout, so the other's lock failed it at once).
TEST(FirstStartRace, StoresMadeByProcessesStartingAtOnceAreOneStoreForAll) {
    const fs::path base = fs::path(::testing::TempDir()) / ("first-" + std::to_string(::getpid()));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path dir = base / std::to_string(round);
        fs::create_directories(dir);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int n = 0; n < kProcesses; ++n) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(gate[1]);
                startUp(dir, gate[0], n);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "1 prefs, 2 ledger, 4 a warning";
        }
        engine::CaptureLog quiet;
        EXPECT_EQ(engine::Prefs::open(dir / "prefs.sqlite3").getInt("starts", 0), kProcesses);
        EXPECT_EQ(tournament::Ledger::open(dir / "platform.sqlite3").all().size(),
                  static_cast<std::size_t>(kProcesses));
        EXPECT_EQ(engine::DesktopNotifications(dir / "reminders.sqlite3").pending().size(),
                  static_cast<std::size_t>(kProcesses));
        if (HasFailure()) break;
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace game
