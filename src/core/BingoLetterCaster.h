#pragma once
// Conversions between a letter, its column index and its one-letter text, each a lookup in a
// constant table. Only IntToBingoLetter can fail: an index outside 0 to 4 throws.
#include <cstdint>
#include <string_view>

#include "core/BingoLetter.h"

namespace game {

struct BingoLetterCaster {
    static std::int32_t BingoLetterToInt(BingoLetter letter);
    // "B", "I", "N", "G" or "O": also the letter's name in messages and clip names.
    static std::string_view BingoLetterToString(BingoLetter letter);
    // Throws "Can't cast index <i> to bingo letter" for an index outside 0 to 4.
    static BingoLetter IntToBingoLetter(std::int32_t letterIndex);
};

}  // namespace game
