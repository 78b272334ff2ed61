/*
 * Tests a number against B's lowest and O's highest limit, both inclusive.
 */
#include "core/BingoBallNumberValidator.h"

#include "core/BingoNumbersRanges.h"

namespace game {

bool BingoBallNumberValidator::IsBingoBallNumberValid(std::int32_t number) {
    return number >= BingoNumbersRanges::FromB && number <= BingoNumbersRanges::ToO;
}

}  // namespace game
