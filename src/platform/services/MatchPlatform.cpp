#include "platform/services/MatchPlatform.h"

namespace engine {

int32_t MatchPlatform::randomRange(int32_t min, int32_t max) {
    const float value = randomValue();
    // The span is taken in 64 bits so extreme bounds cannot overflow before the float conversion.
    const float span = static_cast<float>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // careful: the product is rounded to float before truncating; a double product differs
    // (0.04f times 75 truncates to 2 in double, 3 in float).
    const float product = static_cast<float>(value * span);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(product));
}

}  // namespace engine
