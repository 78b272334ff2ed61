#pragma once
// Fills a 5x5 card [row][column] from a fresh numbers generator of its own: 25 draws in row-major
// order, column c from letter c's range. The caller's ball lists are never touched.
#include <array>
#include <cstdint>

namespace qm {
class MatchPlatform;
}

namespace quill {

using BingoCardNumbers = std::array<std::array<std::int32_t, 5>, 5>;

class BingoCardNumbersGenerator {
  public:
    explicit BingoCardNumbersGenerator(qm::MatchPlatform& platform) : platform_(platform) {}

    BingoCardNumbers GenerateRandomBingoCardNumbers() const;

  private:
    qm::MatchPlatform& platform_;
};

}  // namespace quill
