#pragma once
// `quillmere verify`: replays every match in the platform's ledger from the record kept beside
// its row and prints, as JSON lines in ledger order, each match the record does not bear out and
// each that cannot be checked. A record bears out its row only when it is that row's match (the
// same seed, match id, difficulty, entry and commitment) and its replay hands the platform the
// row's score. A row with no record, or one that cannot be read or is refused (damaged, or longer
// than its match can be), cannot be checked; a match still playing or forfeited has nothing to
// check. Replays run on --jobs worker processes, each reading its own records; --shard K/N takes
// the K-th of N equal slices of those rows.
// Exit codes: 0 every match checked agrees, 3 any disagrees, 4 (otherwise) any cannot be checked
// unless --skip-unverifiable, 2 the ledger cannot be read or the options are wrong, 1 a worker
// failed, 130 or 143 stopped by SIGINT or SIGTERM.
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
    static constexpr int kDisagrees = 3;
    static constexpr int kUnverifiable = 4;

    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::string prefsFile_;
    std::string dbFile_;
    std::string shard_;
    int jobs_ = 0;  // 0: every core
    bool skipUnverifiable_ = false;
};

}  // namespace game
