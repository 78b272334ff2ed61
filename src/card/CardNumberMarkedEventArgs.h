#pragma once
// The arguments of a cell's Marked event: the cell's column letter, its row and its number, set
// only by construction.
#include <cstdint>

#include "core/BingoLetter.h"
#include "core/EventArgs.h"

namespace game {

class CardNumberMarkedEventArgs : public EventArgs {
  public:
    CardNumberMarkedEventArgs(BingoLetter numberColumnLetter, std::int32_t numberVerticalIndex,
                              std::int32_t number)
        : numberColumnLetter_(numberColumnLetter),
          numberVerticalIndex_(numberVerticalIndex),
          number_(number) {}

    BingoLetter NumberColumnLetter() const { return numberColumnLetter_; }
    std::int32_t NumberVerticalIndex() const { return numberVerticalIndex_; }
    std::int32_t Number() const { return number_; }

  private:
    BingoLetter numberColumnLetter_;
    std::int32_t numberVerticalIndex_;
    std::int32_t number_;
};

}  // namespace game
