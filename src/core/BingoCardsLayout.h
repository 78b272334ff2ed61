#pragma once
// How many cards a match is played on; the value is the count minus one.
#include <cstdint>

namespace game {

enum class BingoCardsLayout : std::int32_t {
    SingleCard = 0,
    TwoCards = 1,
    ThreeCards = 2,
    FourCards = 3
};

}  // namespace game
