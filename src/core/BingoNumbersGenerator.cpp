/*
 * Keeps a shrinking list of undrawn numbers for each letter and draws from it at random.
 * Construction fills the five lists from the fixed ranges, and both the availability query and the
 * draw reach them through one lookup by letter. Removing each drawn number is what rules out
 * repeats, so a letter is exhausted after 15 draws.
 */
#include "core/BingoNumbersGenerator.h"

#include <stdexcept>
#include <string>

#include "core/BingoLetterCaster.h"
#include "core/BingoNumbersRanges.h"
#include "platform/services/MatchPlatform.h"

namespace game {

// The pointers must stand in letter order, since listFor indexes them by column: G is 3, so slot 3
// is the G list.
BingoNumbersGenerator::BingoNumbersGenerator(engine::MatchPlatform& platform)
    : platform_(platform),
      _bList(GenerateNumbersForRange(BingoNumbersRanges::FromB, BingoNumbersRanges::ToB)),
      _iList(GenerateNumbersForRange(BingoNumbersRanges::FromI, BingoNumbersRanges::ToI)),
      _nList(GenerateNumbersForRange(BingoNumbersRanges::FromN, BingoNumbersRanges::ToN)),
      _gList(GenerateNumbersForRange(BingoNumbersRanges::FromG, BingoNumbersRanges::ToG)),
      _oList(GenerateNumbersForRange(BingoNumbersRanges::FromO, BingoNumbersRanges::ToO)),
      _bingoNumberListsArray{&_bList, &_iList, &_nList, &_gList, &_oList} {}

std::vector<std::int32_t> BingoNumbersGenerator::GenerateNumbersForRange(std::int32_t from,
                                                                         std::int32_t to) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

// Const, yet it returns a list that can be changed: constness covers the stored pointers, not the
// vectors they point to.
std::vector<std::int32_t>& BingoNumbersGenerator::listFor(BingoLetter letter) const {
    return *_bingoNumberListsArray.at(
        static_cast<std::size_t>(BingoLetterCaster::BingoLetterToInt(letter)));
}

bool BingoNumbersGenerator::CanGenerateNumberForLetter(BingoLetter letter) const {
    return !listFor(letter).empty();
}

std::int32_t BingoNumbersGenerator::GenerateUniqueNumberForLetter(BingoLetter letter) {
    std::vector<std::int32_t>& list = listFor(letter);
    // Thrown before the random call, so a refused draw takes nothing from the stream.
    if (list.empty()) {
        throw std::runtime_error("All numbers for letter " +
                                 std::string(BingoLetterCaster::BingoLetterToString(letter)) +
                                 " were already generated");
    }
    const auto n = static_cast<std::int32_t>(list.size());
    // With a fresh B list, index 4 gives 5. The list then holds 1 to 4 and 6 to 15, so the next
    // draw has n = 14 and index 4 would give 6.
    const std::int32_t index = platform_.randomRange(0, n);
    const std::int32_t number = list.at(static_cast<std::size_t>(index));
    list.erase(list.begin() + index);  // closing the gap keeps the list ascending
    return number;
}

}  // namespace game
