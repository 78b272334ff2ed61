#include "platform/services/MatchPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <ostream>

#include "platform/services/ScriptedPlatform.h"

namespace engine {
namespace {

constexpr float kJustBelowOne = 0.99999994f;  // 1 - 2^-24, the largest stream value

struct RangeCase {
    float value;
    int32_t min;
    int32_t max;
    int32_t expected;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    // Nine digits tell the largest stream value from 1.
    *out << "randomRange(" << c.min << ", " << c.max << ") on " << std::setprecision(9) << c.value;
}

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, TruncatesTheSinglePrecisionProductTowardZero) {
    const RangeCase c = GetParam();
    ScriptedPlatform platform;
    platform.setStream({c.value});
    EXPECT_EQ(platform.randomRange(c.min, c.max), c.expected);
    EXPECT_EQ(platform.valuesUsed(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomRangeTest,
    ::testing::Values(RangeCase{0.0f, 0, 15, 0}, RangeCase{kJustBelowOne, 0, 15, 14},
                      RangeCase{0.5f, 0, 15, 7},
                      // Bounds fall inside the result set only as min, never as max.
                      RangeCase{kJustBelowOne, 1, 76, 75}, RangeCase{0.0f, 1, 76, 1},
                      // Negative bounds: the product truncates toward zero, not downward.
                      RangeCase{kJustBelowOne, -10, -5, -6}, RangeCase{0.5f, -7, 0, -4},
                      RangeCase{0.5f, 10, 0, 5}, RangeCase{kJustBelowOne, 10, 0, 1},
                      // 0.04f is just below 3/75; only a float product rounds up to 3 (a double
                      // one truncates to 2), so these catch promotion to double.
                      RangeCase{0.04f, 0, 75, 3}, RangeCase{0.04f, 1, 76, 4},
                      // Extreme bounds must not overflow on the way.
                      RangeCase{0.0f, INT32_MIN, INT32_MAX, INT32_MIN},
                      RangeCase{0.5f, INT32_MIN, INT32_MAX, 0}));

TEST(RandomRange, EmptyRangeStillConsumesOneValueAndReturnsMin) {
    ScriptedPlatform platform;
    platform.setStream({0.7f, 0.25f});
    EXPECT_EQ(platform.randomRange(42, 42), 42);
    EXPECT_EQ(platform.valuesUsed(), 1u);
    // The next draw sees the second value, so the first was really taken.
    EXPECT_EQ(platform.randomRange(0, 4), 1);
}

TEST(RandomRange, ValueJustBelowOneNeverRoundsUpToTheExcludedMax) {
    // Catches rounding instead of truncating, or a product rounded up to the excluded max.
    for (int32_t n = 1; n <= 75; ++n) {
        ScriptedPlatform platform;
        platform.setStream({kJustBelowOne});
        EXPECT_EQ(platform.randomRange(0, n), n - 1) << "n = " << n;
    }
}

}  // namespace
}  // namespace engine
