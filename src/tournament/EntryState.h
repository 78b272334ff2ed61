#pragma once
// The states of a tournament entry (a match row), as the server stores and reports them:
//   playing    dealt its match and seed, no score yet
//   submitted  a score and its record arrived; waiting for a verification worker
//   verified   the replay of the record agrees with the score: it counts
//   rejected   the replay disagrees (or the record cannot be replayed): the replayed figure is kept
//   forfeited  still playing when the tournament closed: score 0
// The names are the stored and the wire form alike. The local platform's ledger speaks of the same
// match rows; its outcomes ("accepted", "failed: ...") map onto these when the two meet.
#include <optional>
#include <string_view>

namespace tournament {

enum class EntryState { Playing, Submitted, Verified, Rejected, Forfeited };

std::string_view nameOf(EntryState state);
std::optional<EntryState> entryStateNamed(std::string_view name);
// Verified, rejected and forfeited entries never change again.
bool isFinal(EntryState state);

}  // namespace tournament
