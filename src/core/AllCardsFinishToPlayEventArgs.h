#pragma once
// The arguments of the collection's all-cards-finished event: how many cards finished as winners.
#include <cstdint>

#include "core/EventArgs.h"

namespace game {

class AllCardsFinishToPlayEventArgs : public EventArgs {
  public:
    explicit AllCardsFinishToPlayEventArgs(std::int32_t winCardsCount)
        : winCardsCount_(winCardsCount < 0 ? 0 : winCardsCount) {}

    std::int32_t WinCardsCount() const { return winCardsCount_; }

  private:
    std::int32_t winCardsCount_;
};

}  // namespace game
