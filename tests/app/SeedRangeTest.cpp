/*
 * Checks how text becomes a seed, an inclusive range of seeds or a shard, and how a shard picks
 * its slice of a range. Each parser returns a value for good text and throws std::invalid_argument
 * for the bad texts listed here. Slicing never throws in these cases: a shard left without seeds
 * gets an empty optional.
 */
#include "app/SeedRange.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace game {
namespace {

TEST(SeedText, TakesWholeNumbersUpToTheLargestSeed) {
    EXPECT_EQ(requireSeed("0"), 0u);
    EXPECT_EQ(requireSeed("42"), 42u);
    EXPECT_EQ(requireSeed("18446744073709551615"), UINT64_MAX);
}

class SeedTextRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(SeedTextRejects, WithAMessageQuotingIt) {
    try {
        requireSeed(GetParam());
        // Reached only if requireSeed returned. FAIL records the failure and leaves the test body,
        // so the handler below is not involved.
        FAIL() << "accepted " << GetParam();
    } catch (const std::invalid_argument& e) {
        // The quotes are part of the search, so even the empty text has something to find: a pair
        // of quotes with nothing between.
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + GetParam() + "\""),
                  std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(BadSeeds, SeedTextRejects,
                         ::testing::Values("", "-1", "+1", " 1", "1 ", "1.5", "0x10", "1e3",
                                           "18446744073709551616", "99999999999999999999999",
                                           "seven"),
                         [](const auto& info) {
                             // The index keeps the names unique, as GoogleTest requires, even if
                             // two texts come out of caseName alike.
                             return "case" + std::to_string(info.index) +
                                    support::caseName(info.param);
                         });

TEST(SeedRange, IsInclusiveAndOrdered) {
    const SeedRange range = parseSeedRange("1-10000");
    EXPECT_EQ(range.first, 1u);
    EXPECT_EQ(range.last, 10000u);
    // Both ends count, so the size is last - first + 1: 10000 - 1 + 1 = 10000, and a single seed
    // is a range of size 1.
    EXPECT_EQ(range.size(), 10000u);
    EXPECT_EQ(parseSeedRange("7").size(), 1u);
    EXPECT_EQ(parseSeedRange("5-5").size(), 1u);
    for (const char* bad : {"10-1", "1-", "-5", "1--2", "a-b", "1-2-3", ""})
        EXPECT_THROW(parseSeedRange(bad), std::invalid_argument) << bad;
}

TEST(Shard, SlicesCoverTheRangeOnceInOrder) {
    const SeedRange range{1, 10};
    std::uint64_t next = 1;
    // Shards are numbered from 1. Ten seeds over three shards must give one slice of 4 and two of
    // 3; each has to start just after the previous one ended, which leaves next at 11.
    for (std::uint64_t k = 1; k <= 3; ++k) {
        const auto slice = sliceOf(range, {k, 3});
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->first, next) << k;
        EXPECT_GE(slice->size(), 3u);
        EXPECT_LE(slice->size(), 4u);
        next = slice->last + 1;
    }
    EXPECT_EQ(next, 11u);
    // More shards than seeds: some slices are empty, none overlaps.
    EXPECT_FALSE(sliceOf({5, 6}, {1, 3}));
    EXPECT_EQ(sliceOf({5, 6}, {3, 3})->first, 6u);
    // The whole seed space does not overflow.
    EXPECT_EQ(sliceOf({0, UINT64_MAX}, {2, 2})->last, UINT64_MAX - 1);
    for (const char* bad : {"0/3", "4/3", "1/0", "1", "/", "a/b", "-1/2"})
        EXPECT_THROW(parseShard(bad), std::invalid_argument) << bad;
    EXPECT_EQ(parseShard("2/5").index, 2u);
}

}  // namespace
}  // namespace game
