/*
 * Stores the letter and number first and checks the number afterwards, so 0 or 76 throws and no
 * ball with such a number exists.
 */
#include "core/BingoBall.h"

#include <stdexcept>
#include <string>

#include "core/BingoBallNumberValidator.h"

namespace game {

BingoBall::BingoBall(BingoLetter letter, std::int32_t number) : letter_(letter), number_(number) {
    if (!BingoBallNumberValidator::IsBingoBallNumberValid(number)) {
        throw std::runtime_error("Unable to create bingo ball for number " +
                                 std::to_string(number));
    }
}

}  // namespace game
