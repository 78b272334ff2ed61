#include "app/batch/WorkerBatch.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "app/StopSignals.h"
#include "platform/log/Log.h"

namespace game {
namespace {

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker plays items k, k + jobs, k + 2 jobs, ... and writes one JSON line per item.
[[noreturn]] void work(const WorkerBatch& o, std::uint64_t k, int fd) {
    // A batch's matches keep their information lines to themselves; errors still show.
    ErrorsOnlyLog sink;
    engine::Log::setSink(&sink);
    for (std::uint64_t i = k; i < o.items; i += static_cast<std::uint64_t>(o.jobs)) {
        std::string line;
        try {
            line = o.play(i).dump();
        } catch (const std::exception& e) {
            line = nlohmann::ordered_json{{"error", e.what()}}.dump();
        }
        line += '\n';
        if (!writeAll(fd, line)) ::_exit(1);
    }
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;          // the read end of its pipe
    std::string pending;  // read, not yet a whole line
};

enum class Read { Line, End, Stopped };

// The worker's next whole line, waiting for it; a stop signal ends the wait.
Read nextLine(Worker& w, const StopSignals& signals, std::string& line) {
    std::size_t searched = 0;
    for (;;) {
        if (const std::size_t end = w.pending.find('\n', searched); end != std::string::npos) {
            line.assign(w.pending, 0, end + 1);
            w.pending.erase(0, end + 1);
            return Read::Line;
        }
        searched = w.pending.size();
        if (signals.caught() != 0) return Read::Stopped;
        pollfd ready{.fd = w.fd, .events = POLLIN, .revents = 0};
        if (signals.wait(&ready, 1, nullptr) < 0) {
            if (errno == EINTR) continue;
            return Read::End;
        }
        char chunk[1 << 16];
        const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Read::End;
        w.pending.append(chunk, static_cast<std::size_t>(n));
    }
}

// Takes a stop signal held back (as when a terminal's ^C reached the workers too, and a pipe's
// end came first).
int pendingStop(const StopSignals& signals) {
    const timespec now{};
    while (signals.caught() == 0 && signals.wait(nullptr, 0, &now) < 0 && errno == EINTR) {
    }
    return signals.caught();
}

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace

void ErrorsOnlyLog::write(engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Error) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

int runWorkerBatch(const WorkerBatch& options,
                   const std::function<void(const nlohmann::ordered_json&)>& onResult,
                   std::ostream& err) {
    const std::uint64_t items = options.items;
    if (items == 0) return 0;
    const int jobs = static_cast<int>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(options.jobs, 1)), items));
    WorkerBatch o = options;
    o.jobs = jobs;

    const StopSignals signals;
    std::fflush(nullptr);  // nothing buffered may be written twice by the children
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    bool ok = true;
    for (int k = 0; k < jobs && ok; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) {
            err << options.command << ": cannot start a worker (" << std::strerror(errno) << ")\n";
            ok = false;
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            signals.restore();
            ::close(fds[0]);
            // Careful: earlier workers' pipes are open here too; close them, or a dead worker's
            // pipe never reports its end.
            for (const Worker& w : workers)
                if (w.fd >= 0) ::close(w.fd);
            work(o, static_cast<std::uint64_t>(k), fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            err << options.command << ": cannot start a worker (" << std::strerror(errno) << ")\n";
            ok = false;
            break;
        }
        workers[static_cast<std::size_t>(k)] = {.pid = pid, .fd = fds[0], .pending = {}};
    }

    std::string line;
    for (std::uint64_t i = 0; ok && i < items; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i % static_cast<std::uint64_t>(jobs))];
        const Read read = nextLine(w, signals, line);
        if (read != Read::Line) {
            if (read == Read::End && pendingStop(signals) == 0)
                err << options.command << ": a worker stopped before " << options.describe(i)
                    << '\n';
            ok = false;
            break;
        }
        const auto result = nlohmann::ordered_json::parse(line, nullptr, false);
        if (result.is_discarded() || result.contains("error")) {
            err << options.command << ": " << options.describe(i) << ": "
                << (result.is_discarded() ? "unreadable result" : result["error"].dump()) << '\n';
            ok = false;
            break;
        }
        onResult(result);
    }
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        // Killed outright: a result nobody will read is not worth finishing.
        if (!ok) ::kill(w.pid, SIGKILL);
        ::close(w.fd);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            err << options.command << ": a worker failed\n";
            ok = false;
        }
    }
    if (const int stop = pendingStop(signals); stop != 0) {
        err << options.command << ": stopped by " << signalName(stop)
            << " (its workers were stopped too)\n";
        return 128 + stop;
    }
    return ok ? 0 : 1;
}

}  // namespace game
