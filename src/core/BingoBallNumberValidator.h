#pragma once
// The one validity rule for ball numbers: 1 to 75 inclusive.
#include <cstdint>

namespace game {

struct BingoBallNumberValidator {
    static bool IsBingoBallNumberValid(std::int32_t number);
};

}  // namespace game
