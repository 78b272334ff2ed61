#pragma once
// The tournament platform's model, shared by the server and the clients that read it: a
// tournament (one seed for every entrant, committed at creation and revealed at the close), an
// entry (a player's one match in it) and a leaderboard line. Times are milliseconds since the
// Unix epoch (UTC); coins are whole numbers.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/MatchInfo.h"
#include "tournament/EntryState.h"

namespace tournament {

struct Tournament {
    std::string id;  // "T-" and 16 hexadecimal digits
    std::string name;
    int difficulty = 0;  // 0 to 3: the game's speed
    bool practice = true;
    std::int64_t fee = 0;        // coins a paid entry costs; 0 in practice
    std::int64_t prizePool = 0;  // the fees taken so far
    std::int64_t cap = 0;        // the most entrants
    std::int64_t entrants = 0;
    std::int64_t opensAt_ms = 0;
    std::int64_t closesAt_ms = 0;
    std::uint64_t seed = 0;  // secret until closed
    std::string commitment;  // commitmentTo(seed, id)
    bool closed = false;     // the close ran: entries still playing were forfeited, the seed is out
    bool settled = false;    // every entry final and the prize paid

    enum class Phase { Upcoming, Open, Closed };
    Phase phaseAt(std::int64_t now_ms) const;
    // What the game is told of each entry's match: paid or practice, and the difficulty.
    engine::MatchInfo matchInfo() const;
};

std::string_view nameOf(Tournament::Phase phase);

struct Player {
    std::string id;  // "P-" and 16 hexadecimal digits; public, unlike the device's token
    std::string name;
    std::int64_t balance = 0;  // coins
};

struct Entry {
    std::string matchId;  // "M-" and 16 hexadecimal digits
    std::string tournamentId;
    std::string playerId;
    EntryState state = EntryState::Playing;
    std::int64_t joinedAt_ms = 0;
    std::optional<std::int64_t> submittedAt_ms;
    std::optional<std::int64_t> verifiedAt_ms;
    std::optional<std::string> score;     // the score text submitted
    std::optional<std::string> replayed;  // the score text the replay came to
    std::optional<std::int64_t> points;   // the replay's final score, as a number
    std::string reason;                   // why a rejected entry was rejected
    std::int64_t prize = 0;               // coins won

    // What the entry counts for on the leaderboard: a verified score, otherwise nothing.
    std::optional<std::int64_t> standing() const;
};

// A leaderboard line: the entry, its player's name, and its place (verified entries only,
// 1 for the best score, equal scores sharing a place).
struct Standing {
    Entry entry;
    std::string playerName;
    std::optional<std::int64_t> place;
};

}  // namespace tournament
