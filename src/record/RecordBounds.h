#pragma once
// RecordBounds: the most a match record can honestly hold, which follows from its match time. A
// match runs its clock, plus what play adds to it (the start, time bonuses, the clock held by a
// daub's countdown, the summary) and what a player may add (the tutorial, pauses); the engine
// runs at most 60 frames a second, and no player gives more than a few inputs a second. A record
// beyond these bounds is not a match: readers refuse it before reading it whole or replaying it,
// so a forged record of millions of clicks costs nothing. Anything that accepts records (the
// tournament server too) refuses with these same bounds.
#include <cstddef>
#include <string>

namespace game {

struct RecordBounds {
    // The longest match clock a record may start with (the window's --match-time allows no more).
    static constexpr double kMaxMatchTime_s = 3600;
    // What play adds to the clock, generously: a two-minute match by a bot runs at most 260 s.
    static constexpr double kAddedByPlay_s = 10 * 60;
    // The tutorial and the pauses (settings, a window out of focus) wait for the player.
    static constexpr double kPlayerWaits_s = 30 * 60;
    // 60 frames a second, with room for uneven frames.
    static constexpr double kFramesPerSecond = 75;
    // Clicks, keys and focus changes a second, over the whole match: several times a fast player.
    static constexpr double kInputsPerSecond = 20;
    // The record's lines before its frames (ids, parameters, preferences) and its tallies.
    static constexpr std::size_t kHeaderBytes = std::size_t{1} << 20;
    // A frame-time line or an input line is shorter than this.
    static constexpr std::size_t kLineBytes = 64;

    double matchTime_s = 0;
    std::size_t frames = 0;
    std::size_t events = 0;  // input events
    std::size_t bytes = 0;   // the record's text

    // The bounds of a match whose clock starts at `matchTime_s` (at most kMaxMatchTime_s).
    static RecordBounds forMatch(double matchTime_s);
    // The bounds of the longest match any record may hold: what a reader can refuse before it
    // knows the record's match time.
    static RecordBounds anyMatch() { return forMatch(kMaxMatchTime_s); }

    // Why a record of this many frames, input events or bytes is refused; empty when it fits.
    std::string refusalOfFrames(std::size_t count) const;
    std::string refusalOfEvents(std::size_t count) const;
    std::string refusalOfBytes(std::size_t count) const;
};

}  // namespace game
