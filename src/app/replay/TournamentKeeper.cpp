/*
 * Links a match's end to the submission queue: deal() translates the platform's current deal, and
 * keep() asks for that deal again, so it must still be current when the record is handed in.
 */
#include "app/replay/TournamentKeeper.h"

#include "tournament/client/ServerPlatform.h"
#include "tournament/client/SubmissionQueue.h"

namespace game {

std::optional<MatchKeeper::Deal> TournamentKeeper::deal() {
    const auto deal = platform_.currentDeal();
    if (!deal) return std::nullopt;
    return Deal{.matchId = deal->matchId, .seed = deal->seed, .match = deal->match};
}

void TournamentKeeper::keep(const std::string& record, bool handedBack) {
    const auto deal = platform_.currentDeal();
    const auto& score = platform_.scoreToSend();
    if (!handedBack || !deal || deal->practice || !score) return;
    queue_.send(deal->matchId, *score, record);
}

}  // namespace game
