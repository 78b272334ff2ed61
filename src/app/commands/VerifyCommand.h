#pragma once
// `quillmere verify`: replays every match in the platform's ledger from the record kept beside
// its row and prints, as JSON lines in ledger order, each match whose replayed score is not the
// score the platform received, and each that cannot be checked (no record, or one that cannot be
// read). Replays run on --jobs worker processes; --shard K/N takes the K-th of N equal slices of
// the ledger. Exit codes: 0 every checked match agrees, 3 any disagrees, 2 the ledger cannot be
// read or the options are wrong, 1 a worker failed.
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
}

namespace game {

// The score text a replayed match (simulateMatch's result) handed the platform last: what the
// platform received from the match, and what a replay must agree with.
std::string replayedScoreText(const nlohmann::ordered_json& result);

class VerifyCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::string prefsFile_;
    std::string dbFile_;
    std::string shard_;
    int jobs_ = 0;  // 0: every core
};

}  // namespace game
