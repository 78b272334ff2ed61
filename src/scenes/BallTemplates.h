#pragma once
// The ball tube's scene pieces: the ball view template (a glossy ball in its letter's colour whose
// outer rim is the draining countdown ring, a white face printing the letter and the number), the
// five letter pictures, and the tube itself with its appearance position, wired as the match scene
// needs it. Balls enter at the tube's left end and move right; the oldest leaves off the right.
#include <cstdint>

#include "core/BingoLetter.h"
#include "displays/BingoBallAnimator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Sprite.h"

namespace game {

class BingoBallsTubeView;

struct BallLook {
    float diameter = 150;      // canvas units
    float innerRatio = 0.84f;  // the ball over the ring, as a share of the whole diameter
    BingoBallTrack track{};
};

// The picture of a letter's ball, at the template's size.
engine::SpriteRef bingoBallSprite(BingoLetter letter, const BallLook& look = {});

// The ball view: BingoBallView and BingoBallDisabler on a rectangle with the filled
// ball image; children "AllBackground" (the same picture, smaller, on top), "Face", "Letter" and
// "Number".
engine::Template bingoBallViewTemplate(BallLook look = {});

struct TubeLook {
    engine::Vec2 centre{540, 1645};  // in the parent's units, from its bottom-left corner
    engine::Vec2 size{1040, 196};
    BallLook ball{};
};

// The "BingoBallsTubeView" object under `parent` (a canvas or a rectangle in one): a dark pill with
// a canvas group, the appearance position at the left end, and the tube component with its
// template and letter pictures set. Builds as one batch; the tube's creation runs at its end, so
// the scene's ball caller must exist by then.
BingoBallsTubeView& buildBingoBallsTube(engine::Scene& scene, engine::SceneObject& parent,
                                        const TubeLook& look = {});

}  // namespace game
