#pragma once
// The arguments of a cell's Unmarked event: the cell's column letter and row. It carries no
// number: an unmarked place of the card holds none.
#include <cstdint>

#include "core/BingoLetter.h"
#include "core/EventArgs.h"

namespace game {

class CardNumberUnmarkedEventArgs : public EventArgs {
  public:
    CardNumberUnmarkedEventArgs(BingoLetter numberColumnLetter, std::int32_t numberVerticalIndex)
        : numberColumnLetter_(numberColumnLetter), numberVerticalIndex_(numberVerticalIndex) {}

    BingoLetter NumberColumnLetter() const { return numberColumnLetter_; }
    std::int32_t NumberVerticalIndex() const { return numberVerticalIndex_; }

  private:
    BingoLetter numberColumnLetter_;
    std::int32_t numberVerticalIndex_;
};

}  // namespace game
