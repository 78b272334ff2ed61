#pragma once
// MatchKeeper: what the window's MatchRecorder asks of the platform that deals its matches: the
// match about to be built (its id, seed and what the game is told), and where its record goes
// once it is made. LedgerKeeper keeps records beside the local platform's ledger rows;
// TournamentKeeper sends a platform server's entries with their records.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/MatchInfo.h"

namespace game {

class MatchKeeper {
  public:
    struct Deal {
        std::string matchId;
        std::uint64_t seed = 0;
        engine::MatchInfo match;
    };

    virtual ~MatchKeeper() = default;
    // Just before the match scene is built; none: the match is not recorded.
    virtual std::optional<Deal> deal() = 0;
    // The match's record, as MatchRecordFile writes it: `handedBack` when the match ended and
    // handed back to the platform, false when the window closed on it.
    virtual void keep(const std::string& record, bool handedBack) = 0;
};

}  // namespace game
