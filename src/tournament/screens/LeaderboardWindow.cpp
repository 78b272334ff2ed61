#include "tournament/screens/LeaderboardWindow.h"

#include <algorithm>

namespace tournament {

LeaderboardWindow aroundEntry(const std::vector<Standing>& board, std::string_view matchId,
                              std::size_t rows) {
    LeaderboardWindow window;
    window.count = std::min(rows, board.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (board[i].entry.matchId == matchId) {
            window.own = i;
            break;
        }
    }
    if (!window.own || window.count == 0) return window;
    // Centred on the player's line (the spare line above: the scores to beat), then pushed back
    // inside the board.
    const std::size_t above = window.count / 2;
    const std::size_t start = *window.own > above ? *window.own - above : 0;
    window.first = std::min(start, board.size() - window.count);
    return window;
}

}  // namespace tournament
