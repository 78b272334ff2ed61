#pragma once
// Fills a 5x5 card [row][column] from a fresh numbers generator of its own: 25 draws in row-major
// order, column c from letter c's range. The caller's ball lists are never touched.
#include <array>
#include <cstdint>

namespace engine {
class MatchPlatform;
}

namespace game {

using BingoCardNumbers = std::array<std::array<std::int32_t, 5>, 5>;

class BingoCardNumbersGenerator {
  public:
    explicit BingoCardNumbersGenerator(engine::MatchPlatform& platform) : platform_(platform) {}

    BingoCardNumbers GenerateRandomBingoCardNumbers() const;

  private:
    engine::MatchPlatform& platform_;
};

}  // namespace game
