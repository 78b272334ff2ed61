#pragma once
// The match scene "PlumoraScene", built in code: one portrait screen with the background, the top
// bar (score panel and clock), the ball tube, the 75-number board, the card area with its bingo
// button, the power meter, and above them the ready-steady-go countdown, the card-count dialog,
// the clock's warnings and the score summary. Every service object carries its tag; the match
// stream is whatever MatchPlatform the engine's services hold (begun with a seed by the app).
#include <functional>
#include <vector>

#include "platform/ui/Sprite.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

inline constexpr const char* kPlumoraSceneName = "PlumoraScene";

// The match's backgrounds (powerups' `Backgrounds`): the background draw picks one of these many.
inline constexpr int kMatchBackgroundCount = 4;
// The pictures in the order the background draw indexes them.
std::vector<engine::SpriteRef> matchBackgrounds();

struct PlumoraSceneOptions {
    // Runs once the summary has handed control back to the platform (after its
    // returnToPlatform); empty: nothing more, the platform takes it from there.
    std::function<void()> onReturnToPlatform;
    // The match clock's starting time (`timereffect`'s setting).
    float matchTime_s = 120;
};

// Builds the whole match scene into `scene` as one batch; creation hooks run at its end, the
// power-ups' 21 stream draws first of all.
void buildPlumoraScene(engine::Scene& scene, const PlumoraSceneOptions& options = {});

// Registers the builder under kPlumoraSceneName.
void registerPlumoraScene(engine::SceneManager& scenes, PlumoraSceneOptions options = {});

}  // namespace game
