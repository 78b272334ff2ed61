// The one SplitMix64 both the cosmetic generator and the match stream start from: a changed
// constant or shift would deal other matches from the same seeds, so it is pinned to the
// published reference sequence.
#include "platform/engine/SplitMix64.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

TEST(SplitMix64, FollowsTheReferenceSequenceFromACounterOfZero) {
    uint64_t counter = 0;
    EXPECT_EQ(splitMix64(counter), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(splitMix64(counter), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(splitMix64(counter), 0x06C45D188009454FULL);
    EXPECT_EQ(counter, 3 * 0x9E3779B97F4A7C15ULL);
}

}  // namespace
}  // namespace engine
