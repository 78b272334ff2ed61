#include "tournament/local/StreamGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tournament {
namespace {

TEST(StreamGenerator, SeedOneGivesThePinnedOutputs) {
    // Worked out independently from the published SplitMix64 and xoshiro128** definitions
    // (state words = low then high halves of the first two SplitMix64 outputs). A change here
    // changes every replayed match.
    StreamGenerator generator(1);
    const std::vector<uint32_t> expected = {0x650941BAu, 0x54D30301u, 0x25D2F321u, 0x3FABDCA9u,
                                            0x2AB8E0A6u};
    for (uint32_t want : expected)
        EXPECT_EQ(generator.next32(), want);
}

TEST(StreamGenerator, FloatIsTheTop24BitsAsAFraction) {
    StreamGenerator generator(1);
    // 0x650941BA >> 8 = 6621505, then 0x54D30301 >> 8 = 5559043.
    EXPECT_EQ(generator.nextFloat(), 6621505.0f / 16777216.0f);
    EXPECT_EQ(generator.nextFloat(), 5559043.0f / 16777216.0f);
}

TEST(StreamGenerator, FloatsStayInsideZeroToOneExcluded) {
    StreamGenerator generator(7);
    for (int i = 0; i < 100000; ++i) {
        const float value = generator.nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(StreamGenerator, NeighbouringSeedsGiveUnrelatedStreams) {
    // Seeds 0, 1, 2 are what a player types; they must not share a prefix.
    StreamGenerator a(0), b(1), c(2);
    int same = 0;
    for (int i = 0; i < 64; ++i) {
        const uint32_t x = a.next32(), y = b.next32(), z = c.next32();
        same += (x == y) + (y == z) + (x == z);
    }
    EXPECT_EQ(same, 0);
}

}  // namespace
}  // namespace tournament
