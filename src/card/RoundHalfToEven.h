#pragma once
// Rewards are rounded to the nearest whole number with ties going to the even neighbour
// (12.5 gives 12, 13.5 gives 14), whatever the floating-point rounding mode is set to.
#include <cmath>
#include <cstdint>

namespace game {

inline std::int32_t RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5) {
        rounded = below + 1;
    } else if (fraction == 0.5) {
        rounded = std::fmod(below, 2.0) == 0 ? below : below + 1;
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace game
