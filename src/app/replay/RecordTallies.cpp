/*
 * Reduces a match's result JSON to named whole numbers and compares a record's numbers with those
 * of its replay. talliesOf does the reducing, and differences runs it on the replayed result and
 * looks up each recorded name there. Names that describe the player are passed over, because a
 * replay has no bot to make those counts.
 */
#include "app/replay/RecordTallies.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "record/MatchRecord.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 2> kNaming{"seed", "difficulty"};
// "claims_bad" is the game's count of bad claims now, but records written before counted the
// bot's presses that claimed nothing under that name: it stays unchecked, so they still verify.
constexpr std::array<std::string_view, 5> kPlayer{"taps", "wrong_taps", "claims_good", "claims_bad",
                                                  "claims_void"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& name) {
    for (const std::string_view n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

bool isPlayerTally(const std::string& name) {
    return among(kPlayer, name);
}

// Fractions, strings, lists and nulls are dropped. For example {"seed": 7, "won": true, "balls":
// 30, "time": 1.5} gives balls 30 and won 1.
std::map<std::string, std::int64_t> talliesOf(const nlohmann::ordered_json& result) {
    std::map<std::string, std::int64_t> tallies;
    for (const auto& [name, value] : result.items()) {
        if (among(kNaming, name)) continue;
        if (value.is_boolean()) {
            tallies[name] = value.get<bool>() ? 1 : 0;
        } else if (value.is_number_integer()) {
            tallies[name] = value.get<std::int64_t>();
        }
    }
    return tallies;
}

// Only the record's names are walked, so a tally that just the replay has is not reported, and a
// record made before that tally existed can still agree.
std::vector<TallyDifference> differences(const MatchRecord& record,
                                         const nlohmann::ordered_json& replayed) {
    const auto now = talliesOf(replayed);
    std::vector<TallyDifference> out;
    for (const auto& [name, value] : record.tallies) {
        if (isPlayerTally(name)) continue;
        const auto it = now.find(name);
        if (it == now.end()) {
            // A missing tally is listed with 0 as its replayed value, so a recorded 0 is still a
            // difference although both numbers read 0.
            out.push_back({name, value, 0});
        } else if (it->second != value) {
            out.push_back({name, value, it->second});
        }
    }
    return out;
}

}  // namespace game
