/*
 * Turns entry states into their stored text and back by searching one table in both directions, so
 * the two mappings cannot drift apart, and tells which states are final.
 */
#include "tournament/EntryState.h"

#include <array>
#include <utility>

namespace tournament {
namespace {

constexpr std::array<std::pair<EntryState, std::string_view>, 5> kNames{{
    {EntryState::Playing, "playing"},
    {EntryState::Submitted, "submitted"},
    {EntryState::Verified, "verified"},
    {EntryState::Rejected, "rejected"},
    {EntryState::Forfeited, "forfeited"},
}};

}  // namespace

std::string_view nameOf(EntryState state) {
    for (const auto& [s, name] : kNames)
        if (s == state) return name;
    return "playing";
}

// The comparison is exact, case included: "verified" gives Verified, while "Verified" or an empty
// text gives nullopt.
std::optional<EntryState> entryStateNamed(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name) return s;
    return std::nullopt;
}

bool isFinal(EntryState state) {
    return state == EntryState::Verified || state == EntryState::Rejected ||
           state == EntryState::Forfeited;
}

}  // namespace tournament
