#pragma once
// ScoreProgress: tells the local platform the score of the match in play, so that its ledger row
// holds it when the match is left unfinished: exactly when the window closes mid-match, as of
// the last few seconds when the process is killed. Writes go to disk, so they come at most every
// kEvery_s of wall time while the score changes, and once more as the match scene goes.
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace tournament {
class LocalPlatform;
}  // namespace tournament

namespace game {

class ScoreProgress : public engine::Component {
  public:
    static constexpr std::chrono::seconds kEvery_s{2};

    tournament::LocalPlatform* platform = nullptr;

    // Adds one to `scene` (a match scene) for `platform`.
    static void addTo(engine::Scene& scene, tournament::LocalPlatform& platform);
    // From now on every match scene `engine` loads gets one.
    static void followMatches(engine::Engine& engine, tournament::LocalPlatform& platform);

  protected:
    void onUpdate() override;
    void onDestroy() override;

  private:
    void tell(std::int32_t score);

    std::optional<std::int32_t> seen_, told_;
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace game
