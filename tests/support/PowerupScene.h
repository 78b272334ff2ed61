#pragma once
// The power-ups as the match scene has them: the component with its background and clips, the
// game's own buttons, panels, time-bonus picture and tutorial (PowerupTemplates), and the match
// clock. The device has played before unless a test asks for its first match, so no tutorial
// freezes the game by surprise.
#include <optional>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "scenes/PowerupTemplates.h"
#include "scoring/powerups.h"
#include "support/MatchScene.h"
#include "support/StartScene.h"

namespace powerupscene {

struct Built {
    game::powerups& component;
    game::PowerupPieces pieces;
};

// The pieces under two canvases of their own, wired to `p`.
inline game::PowerupPieces addPieces(engine::Scene& scene, game::powerups& p) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& bar = matchscene::canvas(scene, "BottomBarCanvas");
    engine::SceneObject& effects = matchscene::canvas(scene, "EffectsCanvas");
    game::PowerupPieces pieces = game::buildPowerupPieces(scene, bar, {486, 120}, effects);
    game::wirePowerups(p, pieces);
    return pieces;
}

// One batch, so the creation step sees every field. `gamesPlayed`, when given, is stored as the
// count of matches before this one.
inline Built addPowerups(engine::Scene& scene, std::optional<int> gamesPlayed = 1) {
    if (gamesPlayed) scene.engine().prefs().setInt("gameplayed", *gamesPlayed);
    engine::Scene::Batch batch(scene);
    game::powerups& p = matchscene::addPowerups(scene).component;
    return {p, addPieces(scene, p)};
}

inline engine::Button& button(engine::SceneObject& o) {
    return *o.getInChildren<engine::Button>(true);
}

}  // namespace powerupscene
