/*
 * Checks how random values turn into card and ball numbers, by scripting the stream and comparing
 * exact results. A card uses 25 values, one per cell. A ball uses two: the first picks among the
 * letters that still have numbers, the second picks a number of that letter. The count of used
 * values is checked as well, so an extra or missing draw is noticed even when the numbers are
 * right.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BingoBallGenerator.h"
#include "core/BingoCardNumbersGenerator.h"
#include "core/BingoNumbersGenerator.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class NumberDrawTest : public EngineTest {
  protected:
    engine::ScriptedPlatform& platform = matchscene::platform(engine);
};

// Integer division gives each letter 15 numbers: 15 gives 14 / 15 = 0, which is B, 16 gives 1,
// which is I, and 75 gives 4, which is O. The number must lie in 1 to 75.
BingoLetter letterOfRange(int number) {
    return static_cast<BingoLetter>((number - 1) / 15);
}

struct ConstantStreamCase {
    const char* name;
    float value;
    bool lowestFirst;  // each draw takes the first remaining number, else the last
};
// ctest lists the case by its name, not a byte dump.
inline void PrintTo(const ConstantStreamCase& c, std::ostream* os) {
    *os << c.name;
}

class ConstantStreamTest : public NumberDrawTest,
                           public ::testing::WithParamInterface<ConstantStreamCase> {};

TEST_P(ConstantStreamTest, CardAndBallsComeOutInRangeOrderWithTwoValuesPerBall) {
    const ConstantStreamCase& c = GetParam();
    platform.setConstant(c.value);
    BingoBallGenerator balls(scene());

    // The card draws first and from its own lists: the balls below still cover all 75.
    const BingoCardNumbers card =
        BingoCardNumbersGenerator(platform).GenerateRandomBingoCardNumbers();
    EXPECT_EQ(platform.valuesUsed(), 25u);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // A drawn number leaves its column, so the rows step through the range. Row 2 of
            // column 1 is 1 + 15 + 2 = 18 when the lowest comes first, and 30 - 2 = 28 when the
            // highest does.
            const int expected = c.lowestFirst ? 1 + 15 * column + row : 15 * (column + 1) - row;
            EXPECT_EQ(card[row][column], expected) << "row " << row << " column " << column;
        }
    }

    for (int i = 0; i < 75; ++i) {
        const BingoBall ball = balls.GenerateRandomBingoBall();
        // The same letter is picked until it runs out, so the balls go from 1 up to 75, or from 75
        // down to 1 starting with O.
        const int expected = c.lowestFirst ? i + 1 : 75 - i;
        ASSERT_EQ(ball.Number(), expected);
        EXPECT_EQ(ball.Letter(), letterOfRange(expected));
    }
    // The card's 25 plus 150 for the balls: even the last ball, with one letter and one number
    // left, uses two values.
    EXPECT_EQ(platform.valuesUsed(), 25u + 2 * 75u);
}

// The second stream is the largest float below 1; it must pick the last remaining entry and not an
// index past the end.
INSTANTIATE_TEST_SUITE_P(Streams, ConstantStreamTest,
                         ::testing::Values(ConstantStreamCase{"AlwaysZero", 0.0f, true},
                                           ConstantStreamCase{"JustBelowOne", 0.99999994f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberDrawTest, LetterIsUniformAmongLettersLeftNotWeightedByNumbersLeft) {
    const struct {
        const char* name;
        int leadingBBalls;  // balls drawn first with 0, 0: B1, B2, ...
        float letterValue;
        int expected;
    } rows[] = {
        // B has one number left out of 61: uniform picks B, a weighted pick would land in I.
        {"nearly exhausted letter keeps its share", 14, 0.19f, 15},
        // With B gone four letters remain: 0.5 picks the third of them, G.
        {"exhausted letter is not offered", 15, 0.5f, 46},
    };
    for (const auto& row : rows) {
        // Two zeros per leading ball take the lowest numbers of B; then come the letter value
        // under test and a zero for that letter's lowest number.
        std::vector<float> stream(2 * row.leadingBBalls, 0.0f);
        stream.insert(stream.end(), {row.letterValue, 0.0f});
        platform.setStream(stream);
        // A new generator per row, so each one starts from the full set.
        BingoBallGenerator balls(scene());
        for (int i = 0; i < row.leadingBBalls; ++i)
            balls.GenerateRandomBingoBall();
        // In the first row 0.19 * 5 = 0.95 gives index 0, B, which has just 15 left. In the second
        // 0.5 * 4 = 2 gives index 2 of I, N, G, O, and the lowest G is 46.
        EXPECT_EQ(balls.GenerateRandomBingoBall().Number(), row.expected) << row.name;
    }
}

TEST_F(NumberDrawTest, ExhaustedLetterOrBallSetIsRefusedWithoutConsumingTheStream) {
    BingoNumbersGenerator numbers(platform);
    for (int i = 0; i < 15; ++i)
        numbers.GenerateUniqueNumberForLetter(BingoLetter::O);
    EXPECT_FALSE(numbers.CanGenerateNumberForLetter(BingoLetter::O));
    const std::size_t used = platform.valuesUsed();
    // Caught by hand so that the message can be compared; ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        numbers.GenerateUniqueNumberForLetter(BingoLetter::O);
        ADD_FAILURE() << "an empty letter gave a number";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "All numbers for letter O were already generated");
    }
    // A refused request must leave the stream where it was, or later draws would shift.
    EXPECT_EQ(platform.valuesUsed(), used);

    // This generator keeps its own numbers, so using up O above does not shorten its 75 balls.
    BingoBallGenerator balls(scene());
    for (int i = 0; i < 75; ++i)
        balls.GenerateRandomBingoBall();
    const std::size_t afterAll = platform.valuesUsed();
    try {
        balls.GenerateRandomBingoBall();
        ADD_FAILURE() << "a 76th ball was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "All balls were already generated");
    }
    EXPECT_EQ(platform.valuesUsed(), afterAll);
}

}  // namespace
}  // namespace game
