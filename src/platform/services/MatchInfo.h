#pragma once
// What the tournament platform tells the game about the match being played.
// An absent isCash counts as paid entry; only an explicit false is a practice match.
#include <map>
#include <optional>
#include <string>

namespace engine {

struct MatchInfo {
    std::optional<bool> isCash{};
    // Text to text; "difficult" holds the difficulty as decimal text.
    std::map<std::string, std::string> gameParams{};

    bool isPractice() const { return isCash.has_value() && !*isCash; }
    bool operator==(const MatchInfo&) const = default;
};

}  // namespace engine
