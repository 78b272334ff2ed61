#pragma once
// For each letter, the numbers not yet drawn (always ascending), and a draw of one of them from
// the match stream: exactly one randomRange(0, n) per number. One generator per use, never shared;
// not copyable, since the lists are reached through an index of pointers.
#include <array>
#include <cstdint>
#include <vector>

#include "core/BingoLetter.h"

namespace engine {
class MatchPlatform;
}

namespace game {

class BingoNumbersGenerator {
  public:
    explicit BingoNumbersGenerator(engine::MatchPlatform& platform);
    BingoNumbersGenerator(const BingoNumbersGenerator&) = delete;
    BingoNumbersGenerator& operator=(const BingoNumbersGenerator&) = delete;

    bool CanGenerateNumberForLetter(BingoLetter letter) const;
    // Draws and removes one of the letter's numbers. Throws "All numbers for letter <L> were
    // already generated" when the letter has none left.
    std::int32_t GenerateUniqueNumberForLetter(BingoLetter letter);

  private:
    static std::vector<std::int32_t> GenerateNumbersForRange(std::int32_t from, std::int32_t to);
    std::vector<std::int32_t>& listFor(BingoLetter letter) const;

    engine::MatchPlatform& platform_;
    std::vector<std::int32_t> _bList, _iList, _nList, _gList, _oList;
    std::array<std::vector<std::int32_t>*, 5> _bingoNumberListsArray;
};

}  // namespace game
