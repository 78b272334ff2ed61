#pragma once
// The tallies a match record keeps: every whole-number and yes/no field of the match's result
// JSON except what merely names the match (seed, difficulty). Some tallies describe the player
// rather than the game (how often the bot tapped or claimed); a replay, which has no bot, takes
// those from the record and checks all the others.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct MatchRecord;

std::map<std::string, std::int64_t> talliesOf(const nlohmann::ordered_json& result);
// The counts a player makes: "taps", "wrong_taps", "claims_good", "claims_bad", "claims_void".
bool isPlayerTally(const std::string& name);

struct TallyDifference {
    std::string name;
    std::int64_t recorded = 0;
    std::int64_t replayed = 0;
};
// The recorded game tallies the replayed result disagrees with (absent on one side counts).
std::vector<TallyDifference> differences(const MatchRecord& record,
                                         const nlohmann::ordered_json& replayed);

}  // namespace game
