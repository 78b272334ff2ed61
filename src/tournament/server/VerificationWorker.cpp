/*
 * Takes a submitted entry from the store and has it replayed in a forked child, which sends its
 * verdict back as JSON through a pipe. While the parent waits on that pipe it also renews the
 * lease and watches the time limit. Once the child is reaped, the entry is finished with the
 * verdict, released for another try, or left alone if the lease was lost. The outer loop repeats
 * this and opens a new connection after a store failure.
 */
#include "tournament/server/VerificationWorker.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/batch/WorkerBatch.h"
#include "platform/log/Log.h"
#include "tournament/server/TournamentStore.h"
#include "tournament/server/Verifier.h"

namespace tournament {
namespace {

// Points go out as null when there is no score, which keeps that case apart from a score of 0.
nlohmann::json verdictJson(const TournamentStore::Verdict& v) {
    return {{"agrees", v.agrees},
            {"replayed", v.replayed},
            {"points", v.points ? nlohmann::json(*v.points) : nlohmann::json()},
            {"reason", v.reason}};
}

// Parsing runs with exceptions off, so empty or cut-off text fails the object check instead of
// throwing. A missing field throws inside the try. Both give no verdict, which verifyOne treats as
// a failed attempt.
std::optional<TournamentStore::Verdict> verdictFrom(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        TournamentStore::Verdict v;
        v.agrees = j.at("agrees").get<bool>();
        v.replayed = j.at("replayed").get<std::string>();
        if (j.at("points").is_number_integer()) v.points = j["points"].get<std::int64_t>();
        v.reason = j.at("reason").get<std::string>();
        return v;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

[[noreturn]] void replayInChild(const TournamentStore::Claim& claim, int fd) {
    // Careful: the parent's store connection is open here too; the child never touches it and
    // leaves through _exit, so nothing is closed or sent on its behalf.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A replay's own log (every score, every ball) is no one's business in the server's.
    game::ErrorsOnlyLog sink;
    // The sink may be a local because this function never returns: each way out is _exit.
    engine::Log::setSink(&sink);
    std::string out;
    // An unreadable record already comes back as a verdict, so the catch is for a replay that
    // threw; exit code 1 makes the parent release the entry.
    try {
        out = verdictJson(verifySubmission(claim.record, claim.score)).dump();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the replay of %s failed: %s\n", claim.matchId.c_str(), e.what());
        ::_exit(1);
    }
    std::size_t done = 0;
    // A write may take only part of the text: if 200 of 300 bytes go first, the next call sends
    // the last 100.
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(1);
        done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
}

}  // namespace

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string workerName() {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return std::string(host) + ":" + std::to_string(::getpid());
}

VerificationWorker::VerificationWorker(WorkerSettings settings) : settings_(std::move(settings)) {}

SqlConnection& VerificationWorker::db() {
    if (!db_ || !db_->healthy()) db_ = connectStore(settings_.location);
    return *db_;
}

bool VerificationWorker::verifyOne() {
    TournamentStore store(db());
    const std::optional<TournamentStore::Claim> claim =
        store.claim(settings_.name, nowMs(), settings_.lease_ms);
    if (!claim) return false;
    // The count includes this claim, so with a limit of 3 the fourth claim is rejected here
    // without a replay.
    if (claim->attempts > settings_.maxAttempts) {
        store.finish(*claim,
                     {.reason = "the record could not be replayed (" +
                                std::to_string(settings_.maxAttempts) + " attempts failed)"},
                     nowMs());
        return true;
    }

    int fds[2];
    if (::pipe(fds) != 0) throw StoreUnavailable("cannot start a replay: no pipe");
    // Empties the stdio buffers first, so the child does not inherit pending output that it could
    // print again.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        replayInChild(*claim, fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        store.release(*claim, nowMs(), 1000);
        throw StoreUnavailable("cannot start a replay: no process");
    }

    std::string output;
    const std::int64_t started = nowMs();
    std::int64_t renewed = started;
    bool overran = false, lost = false;
    // Ends at end of file, which arrives only because the parent has closed its own copy of the
    // write end. The 200 ms poll lets the time checks run while the child is silent.
    for (;;) {
        pollfd p{.fd = fds[0], .events = POLLIN, .revents = 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready > 0) {
            char buffer[4096];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 || errno != EINTR) break;  // the child is done (or gone)
        }
        const std::int64_t now = nowMs();
        if (now - started > settings_.replayTimeout_ms) {
            overran = true;
            break;
        }
        // Renewed well before it runs out, so a busy machine never lets a live lease lapse.
        if (now - renewed > settings_.lease_ms / 3) {
            // With the default 30000 ms lease, renewal falls due after 10000 ms, leaving about two
            // thirds of the lease for a slow store.
            if (!store.renew(*claim, now, settings_.lease_ms)) {
                lost = true;
                break;
            }
            renewed = now;
        }
    }
    ::close(fds[0]);
    // The kill must come before waitpid, which would otherwise block on a child that is still
    // running.
    if (overran || lost) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (lost) {
        engine::Log::warning("The lease on " + claim->matchId + " ran out; another worker has it");
        return true;
    }
    // A child ended by a signal did not exit normally, so its output is ignored even if some
    // arrived.
    const std::optional<TournamentStore::Verdict> verdict =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 ? verdictFrom(output) : std::nullopt;
    if (!verdict) {
        engine::Log::warning("The replay of " + claim->matchId +
                             (overran ? " overran its time" : " failed") +
                             "; it will be tried again");
        store.release(*claim, nowMs(), 1000);
        return true;
    }
    if (!store.finish(*claim, *verdict, nowMs()))
        engine::Log::warning("The verdict on " + claim->matchId + " came after its lease ran out");
    return true;
}

// The stop flag is read between entries, so a replay under way is completed first.
void VerificationWorker::run(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        bool worked = false;
        try {
            worked = verifyOne();
        } catch (const StoreUnavailable& e) {
            engine::Log::warning(std::string("Verification waits for the store: ") + e.what());
            // Dropping the connection makes the next db() call open a new one.
            db_.reset();
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        if (!worked) std::this_thread::sleep_for(std::chrono::milliseconds(settings_.idle_ms));
    }
}

}  // namespace tournament
