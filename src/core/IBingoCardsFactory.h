#pragma once
// The card factory: creates the cards of a layout one after another (each makes its own draws as
// it is created) and hands them to the layout manager. An unknown layout does nothing.
#include "core/BingoCardsLayout.h"

namespace game {

class IBingoCardsFactory {
  public:
    virtual ~IBingoCardsFactory() = default;
    virtual void CreateAndLayout(BingoCardsLayout layout) = 0;
};

}  // namespace game
