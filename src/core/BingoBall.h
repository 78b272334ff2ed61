#pragma once
// One called ball: a letter and a number, fixed at construction. Construction refuses a number
// outside 1 to 75 but does not check that the number lies in the letter's range.
#include <cstdint>

#include "core/BingoLetter.h"

namespace game {

class BingoBall {
  public:
    // Throws "Unable to create bingo ball for number <n>" for a number outside 1 to 75.
    BingoBall(BingoLetter letter, std::int32_t number);

    BingoLetter Letter() const { return letter_; }
    std::int32_t Number() const { return number_; }

    friend bool operator==(const BingoBall&, const BingoBall&) = default;

  private:
    BingoLetter letter_;
    std::int32_t number_;
};

}  // namespace game
