#pragma once
// WorkerBatch: plays items 0 to count - 1 in worker processes, one item at a time each, and
// hands their JSON results back in item order whatever the number of workers. Items are plain
// processes apart because the game keeps process-wide instances (the locator, the score
// manager); forking keeps every item exactly what a single run would play. Each worker takes
// the next item nobody has taken yet, so one on a busy core, or with long matches, holds up no
// other; results that come early wait in the parent for their turn.
//
// SIGINT and SIGTERM stop a batch: the workers are killed and waited for, no result after the
// signal is handed over, and the caller gets 128 + the signal to exit with. The results handed
// over before are whole, since a signal is only taken between them. (A signal the process was
// started ignoring stays ignored.)
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/log/Log.h"

namespace game {

struct WorkerBatch {
    std::uint64_t items = 0;
    int jobs = 1;         // worker processes
    std::string command;  // names the batch in errors: "quillmere simulate"
    // Runs in a worker. A result with an "error" stops the batch.
    std::function<nlohmann::ordered_json(std::uint64_t item)> play;
    // How errors name an item: "seed 7".
    std::function<std::string(std::uint64_t item)> describe;
    // Set (a terminal: BatchProgress::terminalStderr), a batch of more than a few seconds
    // shows there how many items are done, how fast and how long the rest will take.
    std::ostream* progress = nullptr;
    std::string unit = "matches";  // what the items are, to the progress line
};

// The log of a process that replays matches for another: error lines to stderr, nothing else.
class ErrorsOnlyLog : public engine::LogSink {
  public:
    void write(engine::LogLevel level, std::string_view line) override;
};

// Returns 0 once every result was handed over; otherwise, after `err` says why, the code to exit
// with: 1 a worker failed, 130 SIGINT or 143 SIGTERM stopped the batch.
int runWorkerBatch(const WorkerBatch& batch,
                   const std::function<void(const nlohmann::ordered_json&)>& onResult,
                   std::ostream& err);

}  // namespace game
