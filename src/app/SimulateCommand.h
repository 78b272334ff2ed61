#pragma once
// `quillmere simulate`: one whole match played headless by a bot at a fixed 60 frames per
// second, from the match scene's load to its hand-back to the platform; prints one JSON object
// (seed, score, the four tallies, balls called, claims, frames, the submissions, the bests and
// whether an ad showed). The same seed, difficulty, bot and stored preferences give the same
// output. Exit codes: 0 done, 1 the match never ended.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
}

namespace quill {

struct SimulateOptions {
    std::uint64_t seed = 0;
    int difficulty = 0;
    std::string bot = "careful";
    // The stored preferences (and the platform's ledger beside them) persist in this file, so
    // bests and counters carry over from one simulated match to the next. Empty: in memory.
    std::string prefsFile;
    bool practice = false;  // isCash present and false; otherwise a paid-entry match
    int submitFailures = 0;
};

// Plays the match; the result object as printed.
nlohmann::ordered_json simulateMatch(const SimulateOptions& options);

class SimulateCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    SimulateOptions options_;
};

}  // namespace quill
