#pragma once
// VerificationWorker: one worker's loop. It claims the oldest submitted entry from the queue in
// the store, replays its record in a child process of its own (a record that crashes or hangs
// the replay takes only that child with it, and every replay starts from a clean process, as
// the game's process-wide objects want), renews its lease while the child runs, and records the
// verdict. Any number of workers, in this process's siblings or on other machines sharing the
// database, take entries side by side. A failed attempt (the child crashed or overran) gives
// the entry back; after `maxAttempts` it is rejected as unreplayable.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "tournament/server/SqlConnection.h"

namespace tournament {

struct WorkerSettings {
    std::string location;  // the store, as `serve --db` takes it
    std::string name;      // names the worker in the queue: host and process
    std::int64_t lease_ms = 30000;
    std::int64_t idle_ms = 100;              // the pause between looks at an empty queue
    std::int64_t replayTimeout_ms = 120000;  // far beyond any record the bound lets in
    int maxAttempts = 3;
};

class VerificationWorker {
  public:
    explicit VerificationWorker(WorkerSettings settings);

    // Claims one waiting entry and verifies it; false when none was waiting. Throws
    // StoreUnavailable when the store fails (the connection is opened again next time).
    bool verifyOne();
    // Until `stop` is set: verifies while entries wait, looks again every idle_ms when none do,
    // and rides out a store that is down.
    void run(const std::atomic<bool>& stop);

  private:
    SqlConnection& db();

    WorkerSettings settings_;
    std::unique_ptr<SqlConnection> db_;
};

// "host:pid", what a worker of this process is called.
std::string workerName();
std::int64_t nowMs();

}  // namespace tournament
