#pragma once
// The local match stream: xoshiro128** seeded through SplitMix64, written out here so a seed
// replays the same match on every compiler and library. Floats are 24-bit fractions in [0, 1).
#include <array>
#include <cstdint>

namespace tournament {

class StreamGenerator {
  public:
    explicit StreamGenerator(uint64_t seed);

    uint64_t seed() const { return seed_; }
    uint32_t next32();
    // (next32() >> 8) * 2^-24: every value is exact in a float and 1 is never reached.
    float nextFloat();

  private:
    uint64_t seed_;
    std::array<uint32_t, 4> state_{};
};

}  // namespace tournament
