#pragma once
// `quillmere simulate`: one whole match played headless by a bot at a fixed 60 frames per
// second, from the match scene's load to its hand-back to the platform; prints one JSON object
// (seed, score, the four tallies, balls called, claims, frames, the submissions, the bests and
// whether an ad showed). The same seed, difficulty, bot and stored preferences give the same
// output. With --seeds, a batch of them (SeedBatch). Exit codes: 0 done, 1 a match never ended
// (or a worker failed), 2 bad options, 130 or 143 a batch stopped by SIGINT or SIGTERM.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace engine {
class MatchPlatform;
}

namespace game {

struct MatchRecord;

struct SimulateOptions {
    std::uint64_t seed = 0;
    int difficulty = 0;
    std::string bot = "careful";
    // The stored preferences (and the platform's ledger beside them) persist in this file, so
    // bests and counters carry over from one simulated match to the next; the ledger keeps each
    // match's record beside its row. Empty: in memory.
    std::string prefsFile;
    bool practice = false;  // isCash present and false; otherwise a paid-entry match
    int submitFailures = 0;
    // Set: the record's match is played again from its input, with no bot; the player's own
    // counts (taps, claims) are the record's. The record must outlive the call.
    const MatchRecord* replay = nullptr;
    // Set: the match is played on this platform (a platform server's adapter, which dealt it
    // `seed` under `matchId`) instead of the local one.
    std::shared_ptr<engine::MatchPlatform> platform;
    std::string matchId;  // the record's; empty: the one the local platform dealt
};

// Plays the match; the result object as printed. With `record`, also writes the match into it
// (its id, seed, MatchInfo, player, frame times and input, and the result's tallies).
nlohmann::ordered_json simulateMatch(const SimulateOptions& options, MatchRecord* record = nullptr);

class SimulateCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    int runBatch(std::ostream& out, std::ostream& err) const;

    SimulateOptions options_;
    std::filesystem::path recordFile_;
    std::string platformUrl_;  // set: the match is an entry of this server's tournament
    std::string tournamentId_;
    std::filesystem::path tokenFile_;
    std::string seeds_;  // "A-B": a batch instead of one match
    std::string shard_;
    int jobs_ = 0;  // 0: every core
    bool summary_ = false;
    bool botGiven_ = false;
    const CLI::Option* seedOption_ = nullptr;
};

}  // namespace game
