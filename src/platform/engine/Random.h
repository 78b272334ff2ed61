#pragma once
// The engine's own generator for cosmetic randomness (shakes, falling balls, reminder texts,
// a background view). Never used for a match's draws, which come only from MatchPlatform.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5EEDC0FFEEULL) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    float value();                         // [0, 1)
    int range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
    float range(float min, float max);     // [min, max)

  private:
    uint64_t state_ = 0;
};

}  // namespace engine
