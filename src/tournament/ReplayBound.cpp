#include "tournament/ReplayBound.h"

#include <algorithm>
#include <cmath>

#include "record/MatchRecord.h"

namespace tournament {
namespace {

constexpr double kFramesPerSecond = 2 * 60;
constexpr double kEventsPerSecond = 20;
// The sequence holds 20 power-ups; each, were it a time bonus, adds 15 s to the clock.
constexpr double kTimeBonuses_s = 20 * 15;
// The start sequence (a second and the countdown) and the summary, which hands back after 45 s.
constexpr double kAroundPlay_s = 60;
// The tutorial waits for its button; the settings panel and a lost focus pause the match.
constexpr double kPauses_s = 15 * 60;
// A clock longer than a day is no match anyone plays; it keeps the products far from overflow.
constexpr double kLongestClock_s = 24 * 3600;

}  // namespace

ReplayBound replayBoundFor(double matchTime_s) {
    const double clock =
        std::isfinite(matchTime_s) ? std::clamp(matchTime_s, 0.0, kLongestClock_s) : 0.0;
    const double seconds = clock + kTimeBonuses_s + kAroundPlay_s + kPauses_s;
    return {.frames = static_cast<std::size_t>(std::ceil(seconds * kFramesPerSecond)),
            .events = static_cast<std::size_t>(std::ceil(seconds * kEventsPerSecond))};
}

std::optional<std::string> exceedsReplayBound(const game::MatchRecord& record) {
    const ReplayBound bound = replayBoundFor(record.matchTime_s);
    const std::string clock = std::to_string(static_cast<long long>(record.matchTime_s));
    if (record.input.frames() > bound.frames)
        return "the record holds " + std::to_string(record.input.frames()) +
               " frames, more than the " + std::to_string(bound.frames) + " a " + clock +
               " s match can";
    if (record.input.events().size() > bound.events)
        return "the record holds " + std::to_string(record.input.events().size()) +
               " inputs, more than the " + std::to_string(bound.events) + " a " + clock +
               " s match can";
    return std::nullopt;
}

}  // namespace tournament
