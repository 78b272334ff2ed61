#pragma once
// LedgerKeeper: the local platform's matches, each record kept beside its ledger row; a match
// left before its summary submitted anything has no row, and its record goes nowhere.
#include <cstddef>

#include "app/replay/MatchKeeper.h"

namespace tournament {
class LocalPlatform;
}  // namespace tournament

namespace game {

class LedgerKeeper : public MatchKeeper {
  public:
    explicit LedgerKeeper(tournament::LocalPlatform& platform) : platform_(platform) {}

    std::optional<Deal> deal() override;
    void keep(const std::string& record, bool handedBack) override;

  private:
    tournament::LocalPlatform& platform_;
    std::size_t submissionsBefore_ = 0;  // the platform's submissions when the match began
};

}  // namespace game
