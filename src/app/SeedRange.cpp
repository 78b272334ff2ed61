/*
 * Parses seeds, seed ranges and shards from text and cuts a range into shards. Numbers all go
 * through parseSeed, and malformed text ends in an exception that quotes it.
 */
#include "app/SeedRange.h"

#include <string>
#include <utility>
#include "app/SeedOption.h"
#include "platform/log/QuotedInput.h"

namespace game {
namespace {

std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    return parseSeed(text);
}

// "A<separator>B" with two whole numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> pairOf(std::string_view text,
                                                              char separator) {
    // Splits at the first separator; "1-2-3" leaves "2-3" as the second part, which is not all
    // digits and is refused.
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = wholeNumber(text.substr(0, at));
    const auto b = wholeNumber(text.substr(at + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

std::invalid_argument bad(std::string_view what, std::string_view text) {
    return std::invalid_argument(std::string(what) + ", not " + engine::quotedInput(text));
}

}  // namespace

std::uint64_t requireSeed(std::string_view text) {
    if (const auto value = wholeNumber(text)) return *value;
    throw bad("a seed is a whole number from 0 to 18446744073709551615", text);
}

SeedRange parseSeedRange(std::string_view text) {
    if (const auto ends = pairOf(text, '-')) {
        // A reversed range such as "9-3" falls through to the error below; a lone "5" becomes 5 to
        // 5.
        if (ends->first <= ends->second) return {ends->first, ends->second};
    } else if (const auto only = wholeNumber(text)) {
        return {*only, *only};
    }
    throw bad("a seed range is A-B with whole numbers A <= B", text);
}

Shard parseShard(std::string_view text) {
    // These bounds also rule out N = 0, which sliceOf would divide by.
    if (const auto k = pairOf(text, '/'); k && k->first >= 1 && k->first <= k->second)
        return {k->first, k->second};
    throw bad("a shard is K/N with 1 <= K <= N", text);
}

std::optional<SeedRange> sliceOf(const SeedRange& range, const Shard& shard) {
    // Slice k of n starts at floor(k * size / n); 128-bit products never overflow.
    using Wide = unsigned __int128;
    // Ten seeds from 100 in 3 shards start at offsets 0, 3 and 6, giving 100-102, 103-105 and
    // 106-109, with no gap or overlap.
    const Wide size = range.size();
    const auto start = static_cast<std::uint64_t>(size * (shard.index - 1) / shard.count);
    const auto end = static_cast<std::uint64_t>(size * shard.index / shard.count);
    // Two seeds in 3 shards leave the first one empty; returning here also keeps end - 1 from
    // wrapping.
    if (end == start) return std::nullopt;
    return SeedRange{range.first + start, range.first + end - 1};
}

}  // namespace game
