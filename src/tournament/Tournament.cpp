/*
 * Derives a tournament's phase, its match settings and an entry's counting score from the stored
 * fields, changing nothing.
 */
#include "tournament/Tournament.h"

namespace tournament {

// The closed flag wins over the clock. Opening is inclusive and closing exclusive: open from 1000
// to 2000, it is Upcoming at 999, Open at 1000 and Closed at 2000.
Tournament::Phase Tournament::phaseAt(std::int64_t now_ms) const {
    if (closed || now_ms >= closesAt_ms) return Phase::Closed;
    if (now_ms < opensAt_ms) return Phase::Upcoming;
    return Phase::Open;
}

engine::MatchInfo Tournament::matchInfo() const {
    return {.isCash = !practice, .gameParams = {{"difficult", std::to_string(difficulty)}}};
}

std::string_view nameOf(Tournament::Phase phase) {
    switch (phase) {
        case Tournament::Phase::Upcoming:
            return "upcoming";
        case Tournament::Phase::Open:
            return "open";
        case Tournament::Phase::Closed:
            break;
    }
    return "closed";
}

std::optional<std::int64_t> Entry::standing() const {
    // Points may be present in other states too, so the state decides, not the number.
    if (state != EntryState::Verified) return std::nullopt;
    return points;
}

}  // namespace tournament
