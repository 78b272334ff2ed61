#pragma once
// SeedBatch: `simulate --seeds A-B`: one match per seed (per bot, with several), played by
// worker processes (a WorkerBatch), so each is exactly what a single `simulate --seed` would
// play. Lines come out in seed order whatever the number of workers, so any N gives the same
// bytes.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/SeedRange.h"

namespace game {

struct SeedBatchOptions {
    SeedRange seeds;
    int difficulty = 0;
    std::vector<std::string> bots{"careful"};
    bool practice = false;
    int submitFailures = 0;  // in every match
    // Set: the matches are one device's, one after another in seed order on these stored
    // preferences (and the ledger beside them), each starting from what the one before left;
    // that takes one worker.
    std::string prefsFile;
    int jobs = 1;  // worker processes
};

// Plays every (seed, bot) pair, seed-major, and hands each result to `onResult` in that order.
// Returns runWorkerBatch's code: 0 done, 1 a worker failed, 130 or 143 stopped by a signal.
int runSeedBatch(const SeedBatchOptions& options,
                 const std::function<void(const nlohmann::ordered_json&)>& onResult,
                 std::ostream& err);

// Per bot: matches, score min, quartiles, max, and the share of matches with no good claim.
class ScoreSummary {
  public:
    void add(const nlohmann::ordered_json& result);
    nlohmann::ordered_json json() const;

  private:
    struct Bot {
        std::string name;
        std::vector<std::int64_t> scores;
        std::int64_t noGoodClaim = 0;
    };
    std::vector<Bot> bots_;
};

}  // namespace game
