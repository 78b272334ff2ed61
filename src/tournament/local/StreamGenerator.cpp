#include "tournament/local/StreamGenerator.h"

#include "platform/engine/SplitMix64.h"

namespace tournament {
namespace {

constexpr uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

StreamGenerator::StreamGenerator(uint64_t seed) : seed_(seed) {
    // SplitMix64 is a bijection of its counter, so two consecutive outputs are never both zero
    // and the all-zero state xoshiro cannot leave is never reached.
    uint64_t counter = seed;
    const uint64_t a = engine::splitMix64(counter);
    const uint64_t b = engine::splitMix64(counter);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
}

uint32_t StreamGenerator::next32() {
    const uint32_t result = rotl(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

float StreamGenerator::nextFloat() {
    constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;
    return static_cast<float>(next32() >> 8) * kTwoToMinus24;
}

}  // namespace tournament
