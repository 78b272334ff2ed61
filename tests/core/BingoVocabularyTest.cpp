/*
 * Checks the basic rules the other bingo code builds on: valid numbers run from 1 to 75, five
 * letters have fixed indexes and texts, and each letter owns 15 numbers in a row. Refused input is
 * checked by its exact exception message, which errorOf turns into a string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/BingoBall.h"
#include "core/BingoBallNumberValidator.h"
#include "core/BingoLetterCaster.h"
#include "core/BingoNumbersRanges.h"

namespace game {
namespace {

// Runs f and returns the message of the std::runtime_error it throws. If f returns normally the
// result is empty, which then fails the comparison with the expected message. Exceptions of other
// types are not caught here.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(BingoBall, BoundaryNumbersAreBallsAndOutsidersAreRefusedByName) {
    for (std::int32_t number : {1, 75}) {
        EXPECT_EQ(BingoBall(BingoLetter::N, number).Number(), number);
    }
    // 0 and 76 are the nearest numbers outside. INT_MIN would expose a check that subtracts before
    // it compares, as that would overflow.
    for (std::int32_t number : {0, 76, -1, INT_MIN}) {
        EXPECT_EQ(errorOf([&] { BingoBall(BingoLetter::B, number); }),
                  "Unable to create bingo ball for number " + std::to_string(number));
    }
}

TEST(BingoBall, LetterOutsideItsRangeIsStoredUnchanged) {
    // 70 belongs to O, yet it is accepted with B: the constructor does not compare letter and
    // number, so the caller must pair them correctly.
    const BingoBall ball(BingoLetter::B, 70);
    EXPECT_EQ(ball.Letter(), BingoLetter::B);
    EXPECT_EQ(ball.Number(), 70);
}

TEST(BingoLetterCaster, IndexLetterAndTextTablesAgreeWithTheEnumeration) {
    const struct {
        std::int32_t index;
        BingoLetter letter;
        const char* text;
    } rows[] = {{0, BingoLetter::B, "B"},
                {1, BingoLetter::I, "I"},
                {2, BingoLetter::N, "N"},
                {3, BingoLetter::G, "G"},
                {4, BingoLetter::O, "O"}};
    for (const auto& row : rows) {
        EXPECT_EQ(BingoLetterCaster::IntToBingoLetter(row.index), row.letter);
        // Compared with the raw enum value too, so that a direct cast and the caster give the same
        // index.
        EXPECT_EQ(BingoLetterCaster::BingoLetterToInt(row.letter), static_cast<int>(row.letter));
        EXPECT_EQ(BingoLetterCaster::BingoLetterToInt(row.letter), row.index);
        EXPECT_EQ(BingoLetterCaster::BingoLetterToString(row.letter), row.text);
    }
}

TEST(BingoLetterCaster, IndexJustOutsideTheColumnsIsRefusedByName) {
    // The nearest indexes on either side of the valid 0 to 4.
    for (std::int32_t index : {-1, 5}) {
        EXPECT_EQ(errorOf([&] { BingoLetterCaster::IntToBingoLetter(index); }),
                  "Can't cast index " + std::to_string(index) + " to bingo letter");
    }
}

TEST(BingoNumbersRanges, RangesPartitionTheValidNumbersWithoutGapOrOverlap) {
    const std::int32_t ranges[5][2] = {{BingoNumbersRanges::FromB, BingoNumbersRanges::ToB},
                                       {BingoNumbersRanges::FromI, BingoNumbersRanges::ToI},
                                       {BingoNumbersRanges::FromN, BingoNumbersRanges::ToN},
                                       {BingoNumbersRanges::FromG, BingoNumbersRanges::ToG},
                                       {BingoNumbersRanges::FromO, BingoNumbersRanges::ToO}};
    for (const auto& range : ranges)
        EXPECT_EQ(range[1] - range[0] + 1, 15);
    // Goes past both ends, so numbers that no range may own are tested as well.
    for (std::int32_t n = -5; n <= 80; ++n) {
        int owners = 0;
        for (const auto& range : ranges)
            owners += n >= range[0] && n <= range[1];
        const bool valid = n >= 1 && n <= 75;
        EXPECT_EQ(owners, valid ? 1 : 0) << n;
        // The validator has to agree with the ranges for each n, so changing one without the other
        // fails here.
        EXPECT_EQ(BingoBallNumberValidator::IsBingoBallNumberValid(n), valid) << n;
    }
}

}  // namespace
}  // namespace game
