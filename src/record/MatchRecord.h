#pragma once
// MatchRecord: everything needed to play a match again: the match's id, seed and MatchInfo, who
// played it, the engine's frame times and every input with its frame, and the final tallies the
// match came to. MatchRecordFile reads and writes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/InputTape.h"
#include "platform/services/MatchInfo.h"

namespace quill {

struct MatchRecord {
    std::string matchId;
    std::uint64_t seed = 0;
    qm::MatchInfo match;
    // "bot careful", "bot fast", "bot sloppy" or "player".
    std::string player;
    qm::InputTape input;
    // Name (lower case and underscores) to value; booleans are 0 or 1.
    std::map<std::string, std::int64_t> tallies;

    std::optional<std::int64_t> tally(const std::string& name) const {
        const auto it = tallies.find(name);
        if (it == tallies.end()) return std::nullopt;
        return it->second;
    }

    bool operator==(const MatchRecord&) const = default;
};

}  // namespace quill
