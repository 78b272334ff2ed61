#include "core/BingoCardNumbersGenerator.h"

#include "core/BingoLetterCaster.h"
#include "core/BingoNumbersGenerator.h"

namespace game {

BingoCardNumbers BingoCardNumbersGenerator::GenerateRandomBingoCardNumbers() const {
    // One generator serves the whole card, which keeps the five numbers of a column distinct. The
    // centre cell gets a number like the others.
    BingoNumbersGenerator generator(platform_);
    BingoCardNumbers numbers{};
    // Row-major: the draw order decides which card a stream gives.
    for (std::int32_t row = 0; row < 5; ++row) {
        for (std::int32_t column = 0; column < 5; ++column) {
            numbers[row][column] = generator.GenerateUniqueNumberForLetter(
                BingoLetterCaster::IntToBingoLetter(column));
        }
    }
    return numbers;
}

}  // namespace game
