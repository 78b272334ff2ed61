#include "app/SeedRange.h"

#include <charconv>
#include <string>

namespace quill {
namespace {

std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::invalid_argument bad(std::string_view what, std::string_view text) {
    return std::invalid_argument(std::string(what) + ", not \"" + std::string(text) + "\"");
}

}  // namespace

std::uint64_t parseSeed(std::string_view text) {
    if (const auto value = wholeNumber(text)) return *value;
    throw bad("a seed is a whole number from 0 to 18446744073709551615", text);
}

SeedRange parseSeedRange(std::string_view text) {
    const auto dash = text.find('-');
    if (dash != std::string_view::npos) {
        const auto first = wholeNumber(text.substr(0, dash));
        const auto last = wholeNumber(text.substr(dash + 1));
        if (first && last && *first <= *last) return {*first, *last};
    } else if (const auto only = wholeNumber(text)) {
        return {*only, *only};
    }
    throw bad("a seed range is A-B with whole numbers A <= B", text);
}

Shard parseShard(std::string_view text) {
    const auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        const auto index = wholeNumber(text.substr(0, slash));
        const auto count = wholeNumber(text.substr(slash + 1));
        if (index && count && *index >= 1 && *index <= *count) return {*index, *count};
    }
    throw bad("a shard is K/N with 1 <= K <= N", text);
}

std::optional<SeedRange> sliceOf(const SeedRange& range, const Shard& shard) {
    // Slice k of n starts at floor(k * size / n); 128-bit products never overflow.
    using Wide = unsigned __int128;
    const Wide size = range.size();
    const auto start = static_cast<std::uint64_t>(size * (shard.index - 1) / shard.count);
    const auto end = static_cast<std::uint64_t>(size * shard.index / shard.count);
    if (end == start) return std::nullopt;
    return SeedRange{range.first + start, range.first + end - 1};
}

}  // namespace quill
