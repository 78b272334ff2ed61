// SIGINT or SIGTERM sent to the parent of a batch (simulate --seeds, verify) alone, as a
// supervisor or `kill` sends it: the real binary is started in a process group of its own, and
// once its first line is out the parent is signalled. It must stop every worker, print only
// whole lines and exit 130 or 143; a worker left running would keep the group alive.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "support/CaseName.h"
#include "tournament/local/Ledger.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far beyond any wait a busy machine makes; only a hang reaches it.
constexpr auto kPatience = std::chrono::seconds(120);

struct Started {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output
};

Started start(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(fds[1], 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        ::close(fds[0]);
        std::vector<char*> argv{const_cast<char*>(QUILLMERE_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUILLMERE_BINARY, argv.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // as the child does, so neither waits on the other
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads what is there (waiting up to `wait` for more) onto `text`; false at the pipe's end.
bool readSome(int fd, std::string& text, std::chrono::milliseconds wait) {
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    text.append(chunk, static_cast<std::size_t>(n));
    return true;
}

struct Case {
    const char* description;
    const char* command;  // "simulate" or "verify"
    int signal;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.description;
}

class BatchSignals : public ::testing::TestWithParam<Case> {
  protected:
    static inline fs::path folder;
    static inline fs::path db;

    // A ledger of 2,048 rows (two simulated matches, copied over and over) whose scores the
    // records all disagree with, so each replay prints a line.
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("quillmere-signals-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        db = tournament::Ledger::locationFor(folder / "prefs.sqlite3");
        engine::CaptureLog quiet;
        for (std::uint64_t seed : {1, 2})
            simulateMatch({.seed = seed, .bot = "fast", .prefsFile = (folder / "prefs.sqlite3")});
        engine::prefs::SqliteDatabase ledger;
        ASSERT_EQ(ledger.open(db), 0);
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(ledger.exec("INSERT INTO matches (seed, difficulty, entry, started_at, score,"
                                  " outcome, attempts, match_id, commitment) SELECT seed,"
                                  " difficulty, entry, started_at, '1', outcome, attempts,"
                                  " match_id, commitment FROM matches;"
                                  "INSERT INTO records SELECT match + (SELECT count(*) / 2 FROM"
                                  " matches), record FROM records"),
                      0);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    std::vector<std::string> args() const {
        if (std::string(GetParam().command) == "simulate")
            return {"simulate", "--seeds", "1-100000", "--jobs", "8", "--bot", "fast"};
        return {"verify", "--db", db.string(), "--jobs", "8"};
    }
};

TEST_P(BatchSignals, StopTheWorkersAndLeaveOnlyWholeLines) {
    const Started run = start(args());
    ASSERT_GT(run.pid, 0);
    std::string out;
    const auto deadline = Clock::now() + kPatience;
    while (out.find('\n') == std::string::npos && Clock::now() < deadline)
        ASSERT_TRUE(readSome(run.out, out, std::chrono::milliseconds(100))) << "no line came";
    ASSERT_NE(out.find('\n'), std::string::npos) << "no line in " << kPatience.count() << " s";

    ::kill(run.pid, GetParam().signal);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(run.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        readSome(run.out, out, std::chrono::milliseconds(50));
    }
    ASSERT_EQ(ended, run.pid) << "the parent did not end";
    // A worker still running holds the group (and the pipe) open.
    const bool survivors = ::kill(-run.pid, 0) == 0;
    if (survivors) ::kill(-run.pid, SIGKILL);
    while (readSome(run.out, out, std::chrono::milliseconds(survivors ? 200 : 5000))) {
        if (survivors) break;
    }
    ::close(run.out);
    EXPECT_FALSE(survivors) << "workers were left running";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);

    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n') << "the last line was cut: ..." << out.substr(out.size() - 60);
    std::istringstream lines(out);
    int whole = 0;
    for (std::string line; std::getline(lines, line); ++whole)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
            << "line " << whole + 1 << " is not whole";
    EXPECT_GE(whole, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchSignals,
                         ::testing::Values(Case{"simulate SIGINT", "simulate", SIGINT},
                                           Case{"simulate SIGTERM", "simulate", SIGTERM},
                                           Case{"verify SIGINT", "verify", SIGINT},
                                           Case{"verify SIGTERM", "verify", SIGTERM}),
                         [](const auto& info) {
                             return support::caseName(info.param.description);
                         });

}  // namespace
}  // namespace game
