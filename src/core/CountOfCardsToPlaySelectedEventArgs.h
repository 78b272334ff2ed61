#pragma once
// The arguments of the card-count dialog's selection: the chosen layout.
#include "core/BingoCardsLayout.h"
#include "core/EventArgs.h"

namespace game {

class CountOfCardsToPlaySelectedEventArgs : public EventArgs {
  public:
    explicit CountOfCardsToPlaySelectedEventArgs(BingoCardsLayout cardsLayout)
        : cardsLayout_(cardsLayout) {}

    BingoCardsLayout CardsLayout() const { return cardsLayout_; }

  private:
    BingoCardsLayout cardsLayout_;
};

}  // namespace game
