#pragma once
// MatchRecord: everything needed to play a match again: the match's id, seed and MatchInfo, who
// played it, the stored preferences it found at its start, the engine's frame times and every
// input with its frame, and the final tallies the match came to. MatchRecordFile reads and
// writes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/InputTape.h"
#include "platform/services/MatchInfo.h"

namespace game {

// One stored preference as the match found it: a 32-bit whole number, a 32-bit float or a text.
struct StoredPreference {
    std::variant<std::int32_t, float, std::string> value;

    // Floats compare bit for bit, so a stored NaN equals itself.
    bool operator==(const StoredPreference& other) const;
};

struct MatchRecord {
    std::string matchId;
    std::uint64_t seed = 0;
    engine::MatchInfo match;
    // "bot careful", "bot fast", "bot sloppy" or "player".
    std::string player;
    // The ads the match ran with: the window's house ads (a card with a countdown over the game,
    // which takes taps) or ones that complete at once, as headless runs have them.
    enum class Ads { Instant, House };
    Ads ads = Ads::Instant;
    // The match clock's starting time (the window's --match-time).
    float matchTime_s = 120;
    // The preferences the match reads, as stored when it began (MatchPreferences); a key absent
    // here was absent then. Empty in a version 1 record, which replays on fresh preferences.
    std::map<std::string, StoredPreference> preferences;
    // The device's date and time the summary read for its new-day check ("LastSavedDate"'s form);
    // empty when it read none. A replay's summary reads the same.
    std::string summaryDate;
    engine::InputTape input;
    // Name (lower case and underscores) to value; booleans are 0 or 1.
    std::map<std::string, std::int64_t> tallies;

    std::optional<std::int64_t> tally(const std::string& name) const {
        const auto it = tallies.find(name);
        if (it == tallies.end()) return std::nullopt;
        return it->second;
    }

    bool operator==(const MatchRecord&) const = default;
};

}  // namespace game
