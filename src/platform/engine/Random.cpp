/*
 * Derives each draw from next() and one shared state, so equal results need the same seed and the
 * same order of calls.
 */
#include "platform/engine/Random.h"

#include "platform/engine/SplitMix64.h"

namespace engine {

void Random::reseed(uint64_t seed) {
    state_ = seed;
}

uint32_t Random::next() {
    // SplitMix64, folded to 32 bits: tiny, fast and good enough for effects.
    return static_cast<uint32_t>(splitMix64(state_) >> 32);
}

float Random::value() {
    // Keeps 24 bits, which a float holds exactly; dividing by 2^24 keeps the result below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, so the subtraction cannot overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>((static_cast<uint64_t>(next()) * span) >> 32);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
