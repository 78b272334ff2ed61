#pragma once
// The score summary's scene piece: a results card over a dimmed backdrop, with the four tally
// rows (mark points, bingo points, penalties, final score), the best of today and of all time
// with their "new best" badges, and the submit button under its draining mask, all wired to
// `Scoresummury`. Hidden until the match clock shows it. One batch.
#include <functional>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class Scoresummury;

inline constexpr int kScoreSummarySortOrder = 50;

struct ScoreSummarySettings {
    // Runs once control is back with the platform.
    std::function<void()> onReturned;
};

Scoresummury& buildScoreSummary(engine::Scene& scene, ScoreSummarySettings settings = {});

}  // namespace game
