/*
 * Plays many matches in parallel child processes and hands their results back in a fixed order.
 * runSeedBatch forks the workers, each with its own pipe; work plays every jobs-th item and writes
 * one JSON line for it, and the parent reads the pipes in turn, so output does not depend on which
 * worker is faster. Any failure stops the reading, ends the remaining workers and makes the call
 * return false. ScoreSummary separately gathers results by bot and computes their statistics.
 */
#include "app/SeedBatch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/SimulateCommand.h"
#include "platform/log/Log.h"

namespace quill {
namespace {

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A pipe may accept part of the text, so the loop continues from what was written. An interrupted
// call is retried; any other failure returns false.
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

// A batch's matches keep their information lines to themselves; errors still show.
class ErrorsOnly : public qm::LogSink {
  public:
    void write(qm::LogLevel level, std::string_view line) override {
        if (level != qm::LogLevel::Error) return;
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

// A worker plays items k, k + jobs, k + 2 jobs, ... and writes one JSON line per item.
[[noreturn]] void work(const SeedBatchOptions& o, std::uint64_t items, std::uint64_t k, int fd) {
    // The sink lives on this stack frame, which is enough because work leaves through _exit and
    // never returns.
    ErrorsOnly sink;
    qm::Log::setSink(&sink);
    const std::uint64_t bots = o.bots.size();
    for (std::uint64_t i = k; i < items; i += static_cast<std::uint64_t>(o.jobs)) {
        std::string line;
        try {
            // Items run through the bots within a seed. With first seed 10, two bots and three
            // jobs, item 5 is seed 10 + 5 / 2 = 12 with bot 5 % 2 = 1, played by worker 5 % 3 = 2.
            line = simulateMatch({.seed = o.seeds.first + i / bots,
                                  .difficulty = o.difficulty,
                                  .bot = o.bots[i % bots]})
                       .dump();
        } catch (const std::exception& e) {
            // An exception becomes a line of its own, so the parent can name the seed and the
            // cause instead of just seeing the pipe end.
            line = nlohmann::ordered_json{{"error", e.what()}}.dump();
        }
        line += '\n';
        // _exit skips the destructors and stdio flushing that belong to the parent's copied state.
        if (!writeAll(fd, line)) ::_exit(1);
    }
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    std::unique_ptr<std::FILE, FileClose> out;
};

}  // namespace

bool runSeedBatch(const SeedBatchOptions& options,
                  const std::function<void(const nlohmann::ordered_json&)>& onResult,
                  std::ostream& err) {
    const std::uint64_t items = options.seeds.size() * options.bots.size();
    // At least one job is asked for but no more than there are items: 8 jobs for 3 items become 3,
    // and 0 jobs become 1. With no items there are no workers, and the batch succeeds without a
    // result.
    const int jobs = static_cast<int>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(options.jobs, 1)), items));
    SeedBatchOptions o = options;
    // Workers step by this clamped count and the parent reads by the same one; if the two
    // differed, lines would be matched to the wrong items.
    o.jobs = jobs;

    std::fflush(nullptr);  // nothing buffered may be written twice by the children
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    bool ok = true;
    for (int k = 0; k < jobs && ok; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) {
            err << "quillmere simulate: cannot start a worker (" << std::strerror(errno) << ")\n";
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
            work(o, items, static_cast<std::uint64_t>(k), fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            err << "quillmere simulate: cannot start a worker (" << std::strerror(errno) << ")\n";
            ok = false;
            break;
        }
        workers[static_cast<std::size_t>(k)] = {pid, {::fdopen(fds[0], "r"), {}}};
    }

    char* line = nullptr;
    std::size_t capacity = 0;
    for (std::uint64_t i = 0; ok && i < items; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i % static_cast<std::uint64_t>(jobs))];
        // Blocks until the worker owning item i has a line. Workers that are ahead wait in their
        // pipes, so results arrive by seed and, within a seed, in the order of the bots.
        const ssize_t n = ::getline(&line, &capacity, w.out.get());
        if (n <= 0) {
            err << "quillmere simulate: a worker stopped before seed "
                << options.seeds.first + i / options.bots.size() << '\n';
            ok = false;
            break;
        }
        // Parsing without exceptions turns a cut-off line into a discarded value, which is
        // reported like a worker's own error.
        const auto result = nlohmann::ordered_json::parse(line, line + n, nullptr, false);
        if (result.is_discarded() || result.contains("error")) {
            err << "quillmere simulate: seed " << options.seeds.first + i / options.bots.size()
                << ": " << (result.is_discarded() ? "unreadable result" : result["error"].dump())
                << '\n';
            ok = false;
            break;
        }
        // Results before a failure have already been delivered when the batch returns false, so
        // the callback may have seen part of a batch.
        onResult(result);
    }
    std::free(line);
    for (Worker& w : workers) {
        // Entries that never started keep pid -1. Passing that to kill would signal every process
        // the user may signal, so they must be skipped.
        if (w.pid <= 0) continue;
        // After a failure workers may still be playing or blocked on a full pipe, so they are told
        // to stop before being waited for.
        if (!ok) ::kill(w.pid, SIGTERM);
        w.out.reset();
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Exit statuses count only while the batch is still good; workers stopped on purpose would
        // otherwise add misleading messages.
        if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            err << "quillmere simulate: a worker failed\n";
            ok = false;
        }
    }
    return ok;
}

void ScoreSummary::add(const nlohmann::ordered_json& result) {
    const std::string name = result.value("bot", "");
    auto it =
        std::find_if(bots_.begin(), bots_.end(), [&](const Bot& b) { return b.name == name; });
    // A bot's entry is made on its first result, so the summary lists bots in order of appearance,
    // and an entry always holds at least one score.
    if (it == bots_.end()) it = bots_.insert(bots_.end(), Bot{name, {}, 0});
    it->scores.push_back(result.value("score", std::int64_t{0}));
    if (result.value("claims_good", 0) == 0) ++it->noGoodClaim;
}

nlohmann::ordered_json ScoreSummary::json() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Bot& bot : bots_) {
        std::vector<std::int64_t> s = bot.scores;
        std::sort(s.begin(), s.end());
        // Quartiles by linear interpolation between the closest ranks.
        auto quantile = [&s](double q) {
            // For scores 10, 20, 30, 40 and q = 0.25 the position is 0.75, giving 10 * 0.25 + 20 *
            // 0.75 = 17.5. The list must not be empty, or size() - 1 would wrap.
            const double at = q * static_cast<double>(s.size() - 1);
            const auto below = static_cast<std::size_t>(at);
            const std::size_t above = std::min(below + 1, s.size() - 1);
            const double part = at - static_cast<double>(below);
            return static_cast<double>(s[below]) * (1 - part) +
                   static_cast<double>(s[above]) * part;
        };
        nlohmann::ordered_json b;
        b["matches"] = s.size();
        b["min"] = s.front();
        b["q1"] = quantile(0.25);
        b["median"] = quantile(0.5);
        b["q3"] = quantile(0.75);
        b["max"] = s.back();
        b["no_good_claim"] = static_cast<double>(bot.noGoodClaim) / static_cast<double>(s.size());
        out[bot.name] = std::move(b);
    }
    return out;
}

}  // namespace quill
