#include "app/replay/LedgerKeeper.h"

#include "tournament/local/LocalPlatform.h"

namespace game {

std::optional<MatchKeeper::Deal> LedgerKeeper::deal() {
    submissionsBefore_ = platform_.ledger().size();
    const tournament::DealtMatch& dealt = platform_.dealtMatch();
    return Deal{.matchId = dealt.id, .seed = dealt.seed, .match = platform_.currentMatch()};
}

void LedgerKeeper::keep(const std::string& record, bool /*handedBack*/) {
    // A match left before the summary submitted has no row to go beside.
    if (platform_.ledger().size() > submissionsBefore_) platform_.attachRecord(record);
}

}  // namespace game
