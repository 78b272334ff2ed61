#pragma once
// SplitMix64: steps a 64-bit counter by the golden ratio and mixes it into the next value, a
// bijection of the counter. Written out here so a seed gives the same values on every compiler
// and library; the engine's cosmetic generator and the platform's match stream both start from it.
#include <cstdint>

namespace engine {

// The value after `counter`, which it advances.
constexpr uint64_t splitMix64(uint64_t& counter) {
    uint64_t z = (counter += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace engine
