#pragma once
// The five column letters of 75-ball bingo. A letter's value is also its column index everywhere
// (card columns, generator lists, board columns), so the values must stay 0 to 4 in this order.
#include <cstdint>

namespace game {

enum class BingoLetter : std::int32_t { B = 0, I = 1, N = 2, G = 3, O = 4 };

}  // namespace game
