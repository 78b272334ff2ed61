#include "app/batch/WorkerBatch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/log/Log.h"

namespace game {
namespace {

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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
    std::unique_ptr<std::FILE, FileClose> out;
};

}  // namespace

void ErrorsOnlyLog::write(engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Error) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

bool runWorkerBatch(const WorkerBatch& options,
                    const std::function<void(const nlohmann::ordered_json&)>& onResult,
                    std::ostream& err) {
    const std::uint64_t items = options.items;
    if (items == 0) return true;
    const int jobs = static_cast<int>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(options.jobs, 1)), items));
    WorkerBatch o = options;
    o.jobs = jobs;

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
            ::close(fds[0]);
            // Careful: earlier workers' pipes are open here too; close them, or a dead worker's
            // pipe never reports its end.
            for (const Worker& w : workers)
                if (w.out) ::close(::fileno(w.out.get()));
            work(o, static_cast<std::uint64_t>(k), fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            err << options.command << ": cannot start a worker (" << std::strerror(errno) << ")\n";
            ok = false;
            break;
        }
        workers[static_cast<std::size_t>(k)] = {pid, {::fdopen(fds[0], "r"), {}}};
    }

    char* line = nullptr;
    std::size_t capacity = 0;
    for (std::uint64_t i = 0; ok && i < items; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i % static_cast<std::uint64_t>(jobs))];
        const ssize_t n = ::getline(&line, &capacity, w.out.get());
        if (n <= 0) {
            err << options.command << ": a worker stopped before " << options.describe(i) << '\n';
            ok = false;
            break;
        }
        const auto result = nlohmann::ordered_json::parse(line, line + n, nullptr, false);
        if (result.is_discarded() || result.contains("error")) {
            err << options.command << ": " << options.describe(i) << ": "
                << (result.is_discarded() ? "unreadable result" : result["error"].dump()) << '\n';
            ok = false;
            break;
        }
        onResult(result);
    }
    std::free(line);
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        if (!ok) ::kill(w.pid, SIGTERM);
        w.out.reset();
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            err << options.command << ": a worker failed\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace game
