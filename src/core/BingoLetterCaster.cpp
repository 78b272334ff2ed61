/*
 * Converts between letters, column indexes and texts through three tables in the same B, I, N, G,
 * O order; an entry must keep its place in all of them.
 */
#include "core/BingoLetterCaster.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

constexpr std::array<BingoLetter, 5> kIndexToLetter = {
    BingoLetter::B, BingoLetter::I, BingoLetter::N, BingoLetter::G, BingoLetter::O};
constexpr std::array<std::int32_t, 5> kLetterToIndex = {0, 1, 2, 3, 4};
constexpr std::array<std::string_view, 5> kLetterToText = {"B", "I", "N", "G", "O"};

// The enum value is the slot itself. A value cast from outside the enum, even a negative one,
// becomes too large an index and makes at() throw.
constexpr std::size_t slot(BingoLetter letter) {
    return static_cast<std::size_t>(letter);
}

}  // namespace

std::int32_t BingoLetterCaster::BingoLetterToInt(BingoLetter letter) {
    return kLetterToIndex.at(slot(letter));
}

std::string_view BingoLetterCaster::BingoLetterToString(BingoLetter letter) {
    return kLetterToText.at(slot(letter));
}

BingoLetter BingoLetterCaster::IntToBingoLetter(std::int32_t letterIndex) {
    if (letterIndex < 0 || letterIndex >= static_cast<std::int32_t>(kIndexToLetter.size())) {
        throw std::runtime_error("Can't cast index " + std::to_string(letterIndex) +
                                 " to bingo letter");
    }
    // The check above has bounded the index, so unchecked access is enough.
    return kIndexToLetter[static_cast<std::size_t>(letterIndex)];
}

}  // namespace game
