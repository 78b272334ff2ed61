/*
 * Checks a batch's progress line at three levels: its wording from plain numbers, its showing and
 * wiping on a string stream, and its presence in the real binary's standard error. For the last,
 * batchFor starts a long simulate batch as a child process, collects what it writes to a
 * pseudo-terminal or a pipe, then stops it. The line must appear on the terminal and stay out of
 * the pipe.
 */
#include "app/batch/BatchProgress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

TEST(BatchProgress, LineSaysHowManyHowFastAndHowLong) {
    // 4000 matches in 4.0 s make 1000 a second, so the 6000 still to do need 6 s.
    EXPECT_EQ(BatchProgress::line("quillmere simulate", "matches", 4000, 10000, 4.0),
              "quillmere simulate: 4000 of 10000 matches, 1000 a second, 6 s left");
    // Nothing done yet: no rate to tell.
    EXPECT_EQ(BatchProgress::line("quillmere verify", "matches", 0, 50, 3.0),
              "quillmere verify: 0 of 50 matches");
}

TEST(BatchProgress, ShortBatchesShowNothingAndTheLineIsWipedAtTheEnd) {
    std::ostringstream quiet;
    // The last argument is the wait before anything shows: 3600 outlasts this test, while 0 below
    // lets the first update through.
    BatchProgress short_(quiet, "test", "matches", 3600);
    short_.update(5, 10);
    short_.finish();
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream shown;
    BatchProgress long_(shown, "test", "matches", 0);
    long_.update(5, 10);
    long_.finish();
    const std::string text = shown.str();
    // Searching backwards from position 0 tests for a prefix. The rest of the line depends on
    // measured time, so it is not compared.
    EXPECT_EQ(text.rfind("\rtest: 5 of 10 matches, ", 0), 0u) << text;
    // Rewritten in place, and gone at the end.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\x1b[K") << text;
}

TEST(BatchProgress, OnlyTheProcessStandardErrorCanBeATerminal) {
    std::ostringstream err;
    EXPECT_EQ(BatchProgress::terminalStderr(err), nullptr);
}

// The real binary's long batch with its standard error on a terminal (a pseudo-terminal here),
// then on a pipe. Each is stopped once it has run longer than the progress waits.
struct BatchRun {
    std::string err;
    // Stays false when no terminal or pipe could be set up, so the callers' check also catches a
    // run that never started.
    bool stopped = false;
};

// The atLeast time matters only on a pipe; on a terminal the loop ends as soon as the time left
// shows. Either way it gives up after 120 seconds.
BatchRun batchFor(bool onTerminal, std::chrono::seconds atLeast) {
    BatchRun run;
    int readEnd = -1, writeEnd = -1;
    if (onTerminal) {
        // The test reads the master side and the child writes to the slave side. O_NOCTTY keeps
        // either from becoming the test's controlling terminal.
        readEnd = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (readEnd < 0 || ::grantpt(readEnd) != 0 || ::unlockpt(readEnd) != 0) return run;
        writeEnd = ::open(::ptsname(readEnd), O_RDWR | O_NOCTTY);
    } else {
        int fds[2];
        if (::pipe(fds) != 0) return run;
        readEnd = fds[0];
        writeEnd = fds[1];
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(writeEnd, 2);
        // The batch's results go to /dev/null, so only standard error reaches the reader.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::execl(QUILLMERE_BINARY, QUILLMERE_BINARY, "simulate", "--seeds", "1-1000000", "--jobs",
                "2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(writeEnd);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(120);
    // On a terminal, until the progress shows; on a pipe, until it would have shown.
    while (Clock::now() < deadline) {
        if (onTerminal ? run.err.find(" s left") != std::string::npos
                       : Clock::now() > start + atLeast)
            break;
        pollfd ready{.fd = readEnd, .events = POLLIN, .revents = 0};
        // Waits at most 100 ms, so the loop's time limits are looked at again even when the child
        // writes nothing, as expected on the pipe.
        if (::poll(&ready, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(readEnd, chunk, sizeof chunk);
        // Once the child has gone, a pipe reads as 0 bytes and a Linux pseudo-terminal as an
        // error; both end the loop.
        if (n <= 0) break;
        run.err.append(chunk, static_cast<std::size_t>(n));
    }
    // The signal must come before waitpid, which would otherwise block until all million matches
    // were played.
    run.stopped = ::kill(pid, SIGTERM) == 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(readEnd);
    return run;
}

TEST(BatchProgress, ALongBatchShowsItOnATerminalAndNeverOnAPipe) {
    const BatchRun terminal = batchFor(true, std::chrono::seconds(0));
    EXPECT_TRUE(terminal.stopped);
    EXPECT_NE(terminal.err.find("quillmere simulate: "), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find(" of 1000000 matches, "), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find(" a second, "), std::string::npos) << terminal.err;

    const BatchRun pipe = batchFor(false, std::chrono::seconds(4));
    EXPECT_TRUE(pipe.stopped);
    // The progress line names its unit, so finding no "matches" shows that none of it was written.
    EXPECT_EQ(pipe.err.find("matches"), std::string::npos) << pipe.err;
}

}  // namespace
}  // namespace game
