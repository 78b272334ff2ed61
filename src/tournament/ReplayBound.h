#pragma once
// ReplayBound: how long a record may be before the server refuses to replay it. A replay costs
// time in proportion to its frames and input events, so a record claiming far more than a match
// can hold is refused when it is submitted, by this bound, never by waiting for its replay. The
// bound follows from the match clock: the clock's time, every power-up of the sequence taken as
// a time bonus, the start sequence and the summary, and a quarter of an hour for the tutorial,
// pauses and lost focus, at twice the engine's 60 frames a second, and 20 inputs a second.
#include <cstddef>
#include <optional>
#include <string>

namespace game {
struct MatchRecord;
}

namespace tournament {

struct ReplayBound {
    std::size_t frames = 0;
    std::size_t events = 0;
};

// The bound for a match whose clock starts at `matchTime_s` (a negative or non-finite time
// counts as 0).
ReplayBound replayBoundFor(double matchTime_s);
// Why the record is longer than its bound; empty when it fits.
std::optional<std::string> exceedsReplayBound(const game::MatchRecord& record);

}  // namespace tournament
