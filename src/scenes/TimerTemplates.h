#pragma once
// The match clock's scene pieces: the time label for the top bar, and on a canvas above the match
// the one-minute and thirty-second warnings, the final countdown's numbered pictures, the time-up
// banner and the trophy, with `timereffect` wired to all of them and to its clips. The score
// summary here is a placeholder panel (final score and a continue button) until the real one
// joins. One batch per builder.
#include <functional>

#include "platform/engine/Math.h"

namespace qm {
class Label;
class Scene;
class SceneObject;
}  // namespace qm

namespace quill {

class timereffect;

inline constexpr int kTimerOverlaySortOrder = 20;
inline constexpr int kSummarySortOrder = 50;

struct MatchClockSettings {
    float timeRemaining_s = 120;
    // The placeholder summary's hand-back, on its continue button or 45 s (real) after it shows;
    // runs once. Empty: nothing happens.
    std::function<void()> onSummaryDone;
};

struct MatchClock {
    timereffect& timer;
    qm::Label& timeText;
    qm::SceneObject& overlay;  // the canvas of the pictures; the timer and its player live on it
    qm::SceneObject& summary;  // hidden until the match ends
};

// The time label goes under `clockParent` (the top bar) centred at `clockCentre`, in the parent's
// bottom-left units, with a small "TIME LEFT" caption above it.
MatchClock buildMatchClock(qm::Scene& scene, qm::SceneObject& clockParent, qm::Vec2 clockCentre,
                           MatchClockSettings settings = {});

// The placeholder summary alone: hidden, on its own canvas. Shown, it stops the clock and reads
// the score manager's tallies.
qm::SceneObject& buildSummaryPlaceholder(qm::Scene& scene, std::function<void()> onDone = {});

}  // namespace quill
