/*
 * Puts one focus-ring image on an overlay canvas of its own, adds KeyboardPlay to that canvas and
 * gives it the ring's rectangle and a function for ring pictures of other sizes.
 */
#include "scenes/KeyboardTemplates.h"

#include "card/KeyboardPlay.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/SceneKit.h"

namespace game {

KeyboardPlay& buildKeyboardPlay(engine::Scene& scene) {
    engine::SceneObject& canvas = kit::overlayCanvas(scene, "FocusRingCanvas", kFocusRingSortOrder);
    // Hidden until the first arrow or Tab; KeyboardPlay places it.
    engine::Image& ring = kit::image(canvas, "FocusRing", {0, 0}, {168, 168},
                                     Art::shared().focusRing(), kit::kWhite, false);
    // The ring is drawn above the controls, so as a raycast target it could take their presses.
    ring.raycastTarget = false;
    auto& play = canvas.add<KeyboardPlay>();
    play.ring = ring.object().get<engine::RectTransform>();
    play.ringArt = [](int width, int height) { return Art::shared().focusRing(width, height); };
    return play;
}

}  // namespace game
