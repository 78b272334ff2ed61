/*
 * Derives from a match's starting clock the most frames, input events and bytes its record may
 * hold. forMatch() fills these limits. The refusal methods then pass a count and its limit to one
 * helper, which gives an empty text when the count fits.
 */
#include "record/RecordBounds.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// "120 s", "0.5 s": the match time as a person gave it.
std::string seconds(double value) {
    std::string text = std::to_string(value);
    // "120.000000" becomes "120.": the trim stops at the point, so the 0 of 120 stays.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

std::string refusal(std::size_t count, std::size_t bound, const std::string& what,
                    double matchTime_s) {
    if (count <= bound) return {};
    return "more " + what + " than a match of " + seconds(matchTime_s) + " can have (" +
           std::to_string(count) + ", at most " + std::to_string(bound) + ")";
}

}  // namespace

RecordBounds RecordBounds::forMatch(double matchTime_s) {
    RecordBounds b;
    // The finite check is needed because clamp would let NaN through to the integer casts below.
    // For 120 s, longest_s is 2520: 189000 frames and 50400 events.
    b.matchTime_s = std::clamp(std::isfinite(matchTime_s) ? matchTime_s : kMaxMatchTime_s, 0.0,
                               kMaxMatchTime_s);
    const double longest_s = b.matchTime_s + kAddedByPlay_s + kPlayerWaits_s;
    b.frames = static_cast<std::size_t>(std::ceil(longest_s * kFramesPerSecond));
    b.events = static_cast<std::size_t>(std::ceil(longest_s * kInputsPerSecond));
    b.bytes = kHeaderBytes + (b.frames + b.events) * kLineBytes;
    return b;
}

std::string RecordBounds::refusalOfFrames(std::size_t count) const {
    return refusal(count, frames, "frames", matchTime_s);
}

std::string RecordBounds::refusalOfEvents(std::size_t count) const {
    return refusal(count, events, "input events", matchTime_s);
}

std::string RecordBounds::refusalOfBytes(std::size_t count) const {
    return refusal(count, bytes, "bytes", matchTime_s);
}

}  // namespace game
