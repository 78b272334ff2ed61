/*
 * Runs the tournament server, or one of its worker processes when --worker-process is given. run()
 * prepares the store's schema, reads the operator key, blocks the stop signals, starts the workers
 * and then the HTTP side, and waits for SIGINT or SIGTERM. A housekeeping thread meanwhile closes
 * due tournaments and replaces dead workers. Shutdown goes in a fixed order: HTTP, housekeeping,
 * then workers. The worker list has no lock, so that order and the order of starting keep two
 * threads from touching it at once.
 */
#include "tournament/server/ServeCommand.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/crypto/Sha256.h"
#include "platform/log/Log.h"
#include "tournament/OperatorKey.h"
#include "tournament/server/ConnectionPool.h"
#include "tournament/server/HttpApi.h"
#include "tournament/server/TournamentService.h"
#include "tournament/server/TournamentStore.h"
#include "tournament/server/VerificationWorker.h"

extern char** environ;

namespace tournament {
namespace {

// Set by the signal handler and handed to the worker's run() as its sign to stop. A handler may do
// very little, and storing a flag is within what it may do.
std::atomic<bool> workerStop{false};

extern "C" void stopWorker(int) {
    workerStop.store(true);
}

// Worker processes, each started afresh from this binary (never forked from a process that
// runs threads), and started again when one dies.
class WorkerProcesses {
  public:
    // One slot for each worker, where -1 means that no process is running in it.
    WorkerProcesses(std::vector<std::string> arguments, int count)
        : arguments_(std::move(arguments)), pids_(static_cast<std::size_t>(count), -1) {}

    void startAll() {
        for (pid_t& pid : pids_)
            pid = spawn();
    }
    // Reaps and restarts the dead; call every so often until stopping.
    void tend() {
        for (pid_t& pid : pids_) {
            int status = 0;
            // With WNOHANG waitpid() returns 0 at once for a worker still running, so a healthy
            // one costs no wait. Collecting the dead one also keeps it from staying behind as a
            // zombie.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                engine::Log::warning("A verification worker stopped; starting another");
                pid = -1;
            }
            // Also retries a slot whose spawn failed earlier, so a passing shortage of processes
            // or memory mends itself on a later round.
            if (pid <= 0) pid = spawn();
        }
    }
    void stopAll() {
        // All are signalled before any is waited for, so they wind down side by side and the wait
        // is about that of the slowest, not the sum.
        for (pid_t pid : pids_)
            if (pid > 0) ::kill(pid, SIGTERM);
        for (pid_t& pid : pids_) {
            int status = 0;
            // A wait broken off by a signal is taken up again; any other error means there is
            // nothing to wait for and ends the loop.
            while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            pid = -1;
        }
    }

  private:
    pid_t spawn() {
        std::vector<char*> argv;
        // The pointers lead into arguments_, which outlives the call. posix_spawn() wants them
        // writable and the list closed by a null.
        for (std::string& a : arguments_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A new process inherits the signal mask, and StopSignals has blocked SIGINT and SIGTERM
        // by now. Without this empty mask the SIGTERM from stopAll() would stay pending in the
        // worker and the wait for it would not end.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        pid_t pid = -1;
        // The path names the running binary itself, so neither the current folder nor PATH
        // matters. The "quillmere" in the arguments is just the name the worker sees.
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, &attributes, argv.data(), environ) != 0)
            pid = -1;
        posix_spawnattr_destroy(&attributes);
        return pid;
    }

    std::vector<std::string> arguments_;
    std::vector<pid_t> pids_;
};

// SIGINT and SIGTERM, taken by one thread instead of interrupting whichever runs.
class StopSignals {
  public:
    StopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    }
    ~StopSignals() { pthread_sigmask(SIG_UNBLOCK, &set_, nullptr); }
    // sigwait() needs the signals blocked already, which the constructor sees to. Either signal
    // ends the wait, and which one came is not kept.
    void wait() const {
        int signal = 0;
        sigwait(&set_, &signal);
    }

  private:
    sigset_t set_;
};

}  // namespace

// The parser keeps references to these fields and writes to them when it parses, so this object
// must outlive it. Values outside a Range are refused by the parser before run() is called.
CLI::App& ServeCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "serve", "Run the tournament platform's server (HTTP/JSON and verification workers)");
    command.add_option("--db", db_,
                       "The store: an SQLite file (default: tournaments.sqlite3 beside the "
                       "preferences) or postgresql://user@host/database");
    command.add_option("--port", port_, "The port to listen on (0: any free one)")
        ->check(CLI::Range(0, 65535));
    command.add_option("--bind", bind_,
                       "The address to listen on; anything but 127.0.0.1 opens the server to "
                       "other machines");
    command.add_option("--workers", workers_, "Verification worker processes (0: none)")
        ->check(CLI::Range(0, 256));
    command.add_flag("--only-workers", onlyWorkers_,
                     "Run the workers without the HTTP side (more verification for a shared "
                     "PostgreSQL store)");
    command.add_option("--threads", threads_, "Threads answering requests")
        ->check(CLI::Range(1, 1024));
    command.add_option("--operator-key-file", operatorKeyFile_,
                       "The operator's key (made when absent; default: operator.key beside the "
                       "preferences)");
    command.add_option("--starting-balance", startingBalance_, "Coins a new player starts with")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1'000'000'000}));
    command
        .add_option("--lease", lease_s_,
                    "Seconds a worker holds an entry before another may take it over")
        ->check(CLI::Range(0.5, 3600.0));
    // How the server starts its own workers; not for people.
    command.add_flag("--worker-process", workerProcess_)->group("");
    return command;
}

int ServeCommand::runWorkerProcess(std::ostream& err) {
    // A worker outlives no server: when the one that started it dies, so does it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() == 1) return 0;  // it died before the line above could take effect
    struct sigaction action {};
    action.sa_handler = stopWorker;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    try {
        // The lease turns from seconds into whole milliseconds: 0.5 becomes 500 and the default 30
        // becomes 30000.
        VerificationWorker worker({.location = db_,
                                   .name = workerName(),
                                   .lease_ms = static_cast<std::int64_t>(lease_s_ * 1000)});
        worker.run(workerStop);
    } catch (const std::exception& e) {
        err << "quillmere serve: a verification worker failed: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int ServeCommand::run(std::ostream& out, std::ostream& err) {
    if (db_.empty()) db_ = defaultDataFile("tournaments.sqlite3").string();
    if (db_.empty()) {
        err << "quillmere serve: no home folder for the store; give --db\n";
        return 2;
    }
    // A worker leaves before the schema, the key and the signal mask, which belong to the process
    // that started it. Its --db and --lease come from that process.
    if (workerProcess_) return runWorkerProcess(err);
    if (onlyWorkers_ && workers_ == 0) {
        err << "quillmere serve: --only-workers wants --workers 1 or more\n";
        return 2;
    }
    if (!isPostgresLocation(db_)) {
        std::error_code ignored;  // a folder that cannot be made fails the open just below
        const std::filesystem::path file(db_);
        // A bare file name has no parent and needs no folder. A PostgreSQL location is kept out of
        // this block, since its slashes would be taken for folders.
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Every process of the server on one schema, made before any of them uses it.
    try {
        const std::unique_ptr<SqlConnection> db = connectStore(db_);
        TournamentStore(*db).prepareSchema();
    } catch (const StoreUnavailable& e) {
        err << "quillmere serve: " << e.what() << '\n';
        return 1;
    }
    std::string keyHash;
    std::string keyFile = operatorKeyFile_;
    if (!onlyWorkers_) {
        if (keyFile.empty()) keyFile = defaultOperatorKeyFile().string();
        try {
            bool created = false;
            // The service is given the key's SHA-256 and not the key, which stays in its file.
            // With --only-workers no key is read or made.
            keyHash = engine::sha256Hex(readOrCreateOperatorKey(keyFile, &created));
            if (created) engine::Log::info("A fresh operator key is in " + keyFile);
        } catch (const std::exception& e) {
            err << "quillmere serve: " << e.what() << '\n';
            return 1;
        }
    }

    const StopSignals signals;  // before any thread starts, so every thread inherits the mask
    // The lease travels as text, 30 as "30.000000", and the worker's own parser reads it back. The
    // list repeats the options a worker uses, so a new option that workers need must be added here
    // too.
    WorkerProcesses workers({"quillmere", "serve", "--worker-process", "--db", db_, "--lease",
                             std::to_string(lease_s_)},
                            workers_);
    workers.startAll();

    ConnectionPool pool(db_, static_cast<std::size_t>(threads_));
    TournamentService service(pool,
                              {.operatorKeyHash = keyHash, .startingBalance = startingBalance_});
    std::unique_ptr<HttpApi> api;
    int port = -1;
    if (!onlyWorkers_) {
        api = std::make_unique<HttpApi>(service, threads_);
        // Binding comes before the JSON line so that the line can name the real port: --port 0 is
        // printed as the port the system picked. The workers already run by now, hence the
        // stopAll() on failure.
        port = api->bind(bind_, port_);
        if (port < 0) {
            err << "quillmere serve: cannot listen on " << bind_ << ":" << port_ << '\n';
            workers.stopAll();
            return 1;
        }
    }
    nlohmann::ordered_json started;
    if (api) started["serving"] = "http://" + bind_ + ":" + std::to_string(port);
    // The location's text may hold a password: only its kind is shown.
    started["store"] = isPostgresLocation(db_) ? "postgresql" : "sqlite " + db_;
    started["workers"] = workers_;
    if (api) started["operator_key_file"] = keyFile;
    // endl flushes, so a program reading this line through a pipe gets it at once.
    out << started.dump() << std::endl;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread housekeeping([&] {
        std::unique_lock lock(mutex);
        // wait_for() returns false when 500 ms pass without a stop, which starts a round of work,
        // and true once stopping is set, which ends the thread.
        while (!wake.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping; })) {
            // The lock is let go during the work so that the main thread can set stopping without
            // waiting for a sweep to finish.
            lock.unlock();
            if (api) service.closeDue();
            workers.tend();
            lock.lock();
        }
    });
    std::thread http;
    // serve() blocks until stop(), so it gets a thread of its own and the main one stays free to
    // wait for the signals.
    if (api) http = std::thread([&] { api->serve(); });

    signals.wait();
    engine::Log::info("Stopping the server");
    if (api) api->stop();
    if (http.joinable()) http.join();
    {
        // Set under the mutex so that the change cannot fall between the other thread's check and
        // its sleep, where the notification would be missed.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Housekeeping must be over before the workers are stopped, or tend() could take a stopped
    // worker for a dead one and start another.
    housekeeping.join();
    workers.stopAll();
    return 0;
}

}  // namespace tournament
