#pragma once
// Seeds as the command line gives them: whole decimal numbers 0 to 2^64 - 1, nothing else (no
// sign, no blanks, no wrap-around of "-1"); a range "A-B" holds A to B inclusive, A <= B; a shard
// "K/N" (1 <= K <= N) is the K-th of N near-equal consecutive slices of a range.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace game {

struct SeedRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive

    // The number of seeds; a range of all 2^64 seeds counts as 2^64 - 1 (it would never finish).
    std::uint64_t size() const { return last - first + (last - first < UINT64_MAX ? 1 : 0); }
};

struct Shard {
    std::uint64_t index = 1;  // 1-based
    std::uint64_t count = 1;
};

// Each throws std::invalid_argument with a message that quotes the text.
std::uint64_t requireSeed(std::string_view text);
SeedRange parseSeedRange(std::string_view text);
Shard parseShard(std::string_view text);
// The shard's slice of `range`; none when the slice is empty (more shards than seeds).
std::optional<SeedRange> sliceOf(const SeedRange& range, const Shard& shard);

}  // namespace game
