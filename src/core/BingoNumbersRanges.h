#pragma once
// The fixed number range of each letter, inclusive: 15 numbers each, together 1 to 75 without
// gaps or overlap.
#include <cstdint>

namespace game {

struct BingoNumbersRanges {
    static constexpr std::int32_t FromB = 1;
    static constexpr std::int32_t ToB = 15;
    static constexpr std::int32_t FromI = 16;
    static constexpr std::int32_t ToI = 30;
    static constexpr std::int32_t FromN = 31;
    static constexpr std::int32_t ToN = 45;
    static constexpr std::int32_t FromG = 46;
    static constexpr std::int32_t ToG = 60;
    static constexpr std::int32_t FromO = 61;
    static constexpr std::int32_t ToO = 75;
};

}  // namespace game
