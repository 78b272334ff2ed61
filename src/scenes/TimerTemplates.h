#pragma once
// The match clock's scene pieces: the time label for the top bar, and on a canvas above the match
// the one-minute and thirty-second warnings, the final countdown's numbered pictures, the time-up
// banner and the trophy, with `timereffect` wired to all of them and to its clips, and the score
// summary it shows. One batch.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Label;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class timereffect;

inline constexpr int kTimerOverlaySortOrder = 20;

struct MatchClockSettings {
    float timeRemaining_s = 120;
    // Runs once the summary has handed control back to the platform. Empty: nothing more.
    std::function<void()> onSummaryDone;
    // The power-ups' panels and pictures that share the board's place with the warnings: while
    // one shows, the warnings show elsewhere.
    std::vector<engine::SceneObject*> keepClearOf;
};

struct MatchClock {
    timereffect& timer;
    engine::Label& timeText;
    engine::SceneObject&
        overlay;  // the canvas of the pictures; the timer and its player live on it
    engine::SceneObject& summary;  // hidden until the match ends
};

// The time label goes under `clockParent` (the top bar) centred at `clockCentre`, in the parent's
// bottom-left units, with a small "TIME LEFT" caption above it.
MatchClock buildMatchClock(engine::Scene& scene, engine::SceneObject& clockParent,
                           engine::Vec2 clockCentre, MatchClockSettings settings = {});

}  // namespace game
