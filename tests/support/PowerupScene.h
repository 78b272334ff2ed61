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
    quill::powerups& component;
    quill::PowerupPieces pieces;
};

// The pieces under two canvases of their own, wired to `p`.
inline quill::PowerupPieces addPieces(qm::Scene& scene, quill::powerups& p) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& bar = matchscene::canvas(scene, "BottomBarCanvas");
    qm::SceneObject& effects = matchscene::canvas(scene, "EffectsCanvas");
    quill::PowerupPieces pieces = quill::buildPowerupPieces(scene, bar, {486, 120}, effects);
    quill::wirePowerups(p, pieces);
    return pieces;
}

// One batch, so the creation step sees every field. `gamesPlayed`, when given, is stored as the
// count of matches before this one.
inline Built addPowerups(qm::Scene& scene, std::optional<int> gamesPlayed = 1) {
    if (gamesPlayed) scene.engine().prefs().setInt("gameplayed", *gamesPlayed);
    qm::Scene::Batch batch(scene);
    quill::powerups& p = matchscene::addPowerups(scene).component;
    return {p, addPieces(scene, p)};
}

inline qm::Button& button(qm::SceneObject& o) {
    return *o.getInChildren<qm::Button>(true);
}

}  // namespace powerupscene
