#pragma once
// WorkerBatch: plays items 0 to count - 1 in worker processes, one item at a time each, and
// hands their JSON results back in item order whatever the number of workers. Items are plain
// processes apart because the game keeps process-wide instances (the locator, the score
// manager); forking keeps every item exactly what a single run would play.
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
};

// The log of a process that replays matches for another: error lines to stderr, nothing else.
class ErrorsOnlyLog : public engine::LogSink {
  public:
    void write(engine::LogLevel level, std::string_view line) override;
};

// Returns false (after `err` says why) when a worker failed.
bool runWorkerBatch(const WorkerBatch& batch,
                    const std::function<void(const nlohmann::ordered_json&)>& onResult,
                    std::ostream& err);

}  // namespace game
