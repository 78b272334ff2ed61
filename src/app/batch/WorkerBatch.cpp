#include "app/batch/WorkerBatch.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "app/StopSignals.h"
#include "app/batch/BatchProgress.h"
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

// The page every worker shares with the parent: the next item nobody has taken, and the item
// each worker is playing (kIdle once it has taken its last), so the parent can name the item a
// dead worker took with it.
class SharedBoard {
  public:
    static constexpr std::uint64_t kIdle = UINT64_MAX;

    explicit SharedBoard(int workers)
        : bytes_(sizeof(Slot) * (1 + static_cast<std::size_t>(workers))) {
        void* page =
            ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return;
        slots_ = static_cast<Slot*>(page);
        for (std::size_t i = 0; i < bytes_ / sizeof(Slot); ++i)
            new (&slots_[i]) Slot(i == 0 ? 0 : kIdle);
    }
    ~SharedBoard() {
        if (slots_ != nullptr) ::munmap(slots_, bytes_);
    }
    SharedBoard(const SharedBoard&) = delete;
    SharedBoard& operator=(const SharedBoard&) = delete;

    bool ok() const { return slots_ != nullptr; }
    // The next item for worker k, or `items` when none is left (never counting past it).
    std::uint64_t take(int k, std::uint64_t items) {
        std::uint64_t next = slots_[0].load();
        while (next < items && !slots_[0].compare_exchange_weak(next, next + 1)) {
        }
        const std::uint64_t item = std::min(next, items);
        playing(k).store(item < items ? item : kIdle);
        return item;
    }
    std::uint64_t playingNow(int k) { return playing(k).load(); }

  private:
    using Slot = std::atomic<std::uint64_t>;
    static_assert(Slot::is_always_lock_free, "the workers share it across processes");
    Slot& playing(int k) { return slots_[1 + static_cast<std::size_t>(k)]; }

    std::size_t bytes_;
    Slot* slots_ = nullptr;
};

// A worker plays the items it takes and writes one line for each: "ITEM JSON".
[[noreturn]] void work(const WorkerBatch& o, SharedBoard& board, int k, int fd) {
    // A batch's matches keep their information lines to themselves; errors still show.
    ErrorsOnlyLog sink;
    engine::Log::setSink(&sink);
    for (;;) {
        const std::uint64_t i = board.take(k, o.items);
        if (i >= o.items) ::_exit(0);
        std::string line = std::to_string(i) + ' ';
        try {
            line += o.play(i).dump();
        } catch (const std::exception& e) {
            line += nlohmann::ordered_json{{"error", e.what()}}.dump();
        }
        line += '\n';
        if (!writeAll(fd, line)) ::_exit(1);
    }
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;          // the read end of its pipe; -1 once it has ended
    std::string pending;  // read, not yet a whole line
};

// The results that came before their turn, and the next one to hand over.
struct Arrivals {
    std::map<std::uint64_t, std::string> early;
    std::uint64_t next = 0;
    std::uint64_t count = 0;  // every result read so far

    bool has(std::uint64_t item) const { return item < next || early.contains(item); }
};

// Moves the whole lines read from `w` into `arrivals`; false for a line that names no item.
bool takeLines(Worker& w, Arrivals& arrivals) {
    std::size_t from = 0;
    for (std::size_t end; (end = w.pending.find('\n', from)) != std::string::npos; from = end + 1) {
        const char* begin = w.pending.data() + from;
        const char* last = w.pending.data() + end;
        std::uint64_t item = 0;
        const auto [rest, error] = std::from_chars(begin, last, item);
        if (error != std::errc() || rest == last || *rest != ' ' || arrivals.has(item))
            return false;
        arrivals.early.emplace(item, std::string(rest + 1, last));
        ++arrivals.count;
    }
    w.pending.erase(0, from);
    return true;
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

    SharedBoard board(jobs);
    if (!board.ok()) {
        err << options.command << ": cannot start a worker (" << std::strerror(errno) << ")\n";
        return 1;
    }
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
            work(options, board, k, fds[1]);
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

    std::optional<BatchProgress> progress;
    if (options.progress != nullptr)
        progress.emplace(*options.progress, options.command, options.unit);
    Arrivals arrivals;
    std::vector<pollfd> ready;
    std::vector<std::size_t> readyWorker;
    // Refreshed even while no result comes, so a long match does not freeze the line.
    const timespec tick{.tv_sec = 0, .tv_nsec = 250'000'000};
    // The first item a dead worker took with it: the results before it still come, and are
    // handed over, before the batch stops there.
    std::optional<std::uint64_t> lost;
    const auto stopsAt = [&](std::uint64_t item) {
        if (pendingStop(signals) == 0)
            err << options.command << ": a worker stopped before " << options.describe(item)
                << '\n';
        ok = false;
    };
    while (ok && arrivals.next < items) {
        // Hand over, in item order, whatever has come.
        for (auto first = arrivals.early.begin();
             ok && first != arrivals.early.end() && first->first == arrivals.next &&
             (!lost || arrivals.next < *lost);
             first = arrivals.early.begin()) {
            const auto result = nlohmann::ordered_json::parse(first->second, nullptr, false);
            if (result.is_discarded() || result.contains("error")) {
                err << options.command << ": " << options.describe(arrivals.next) << ": "
                    << (result.is_discarded() ? "unreadable result" : result["error"].dump())
                    << '\n';
                ok = false;
                break;
            }
            arrivals.early.erase(first);
            ++arrivals.next;
            onResult(result);
        }
        if (!ok || arrivals.next == items) break;
        if (lost && arrivals.next == *lost) {
            stopsAt(*lost);
            break;
        }
        if (progress) progress->update(arrivals.count, items);

        ready.clear();
        readyWorker.clear();
        for (std::size_t k = 0; k < workers.size(); ++k) {
            if (workers[k].fd < 0) continue;
            ready.push_back({.fd = workers[k].fd, .events = POLLIN, .revents = 0});
            readyWorker.push_back(k);
        }
        if (ready.empty()) {
            // Every worker is gone and a result never came.
            stopsAt(lost.value_or(arrivals.next));
            break;
        }
        if (signals.caught() != 0) {
            ok = false;
            break;
        }
        if (signals.wait(ready.data(), static_cast<unsigned>(ready.size()),
                         progress ? &tick : nullptr) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (signals.caught() != 0) {
            ok = false;
            break;
        }
        for (std::size_t r = 0; ok && r < ready.size(); ++r) {
            if (ready[r].revents == 0) continue;
            const std::size_t k = readyWorker[r];
            Worker& w = workers[k];
            char chunk[1 << 16];
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.pending.append(chunk, static_cast<std::size_t>(n));
                if (!takeLines(w, arrivals)) {
                    err << options.command << ": a worker wrote an unreadable result\n";
                    ok = false;
                }
                continue;
            }
            // Its end: a worker leaves only once nothing is left to take, so one that ends
            // holding an item died with it.
            ::close(w.fd);
            w.fd = -1;
            const std::uint64_t held = board.playingNow(static_cast<int>(k));
            if (held != SharedBoard::kIdle && !arrivals.has(held)) {
                if (pendingStop(signals) != 0) ok = false;
                lost = std::min(lost.value_or(held), held);
            }
        }
    }
    if (progress) progress->finish();
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        // Killed outright: a result nobody will read is not worth finishing.
        if (!ok) ::kill(w.pid, SIGKILL);
        if (w.fd >= 0) ::close(w.fd);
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
