#pragma once
// The part of a leaderboard the results screen has room for: `rows` lines in the board's order
// with the player's own line among them, as near the middle as the board's ends allow (the
// lines above are the scores to beat, those below the ones close behind, and an even window
// has one more above); the top lines
// when the player's entry is not on the board.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tournament/Tournament.h"

namespace tournament {

struct LeaderboardWindow {
    std::size_t first = 0;  // the board's index of the first line shown
    std::size_t count = 0;
    std::optional<std::size_t> own;  // the board's index of the player's line, when on it
};

LeaderboardWindow aroundEntry(const std::vector<Standing>& board, std::string_view matchId,
                              std::size_t rows);

}  // namespace tournament
