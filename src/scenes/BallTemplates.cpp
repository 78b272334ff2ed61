/*
 * Builds the balls a match shows and the tube they travel in, as scene objects with their
 * components wired up. Both the ball template and the tube take pictures from bingoBallSprite with
 * the same BallLook, so the tube's five letter pictures have the pixel size of the one a new ball
 * starts with. The template does no work until it is called with a scene, and then reads its own
 * captured copy of the look. The tube is built in one batch, from its background to its mouth, and
 * its component is added and filled last.
 */
#include "scenes/BallTemplates.h"

#include <string>
#include <utility>

#include "core/BingoLetterCaster.h"
#include "displays/BingoBallDisabler.h"
#include "displays/BingoBallView.h"
#include "displays/BingoBallsTubeView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using kit::kInk;
constexpr engine::Color kTubeTint{0.02f, 0.03f, 0.1f, 0.45f};

// Rounds a positive size to the nearest whole pixel: the default face of 100.8 units gives 101,
// where a plain cast would give 100.
int pixels(float units) {
    return static_cast<int>(units + 0.5f);
}

// A rectangle centred in its parent.
engine::SceneObject& centred(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                             engine::Vec2 offset, engine::Vec2 size) {
    engine::SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<engine::RectTransform>().place({0.5f, 0.5f}, offset, size);
    return o;
}

// Returns the image so that a caller can go on to tint it or make it a filled one. The picture is
// kept out of tap detection.
engine::Image& picture(engine::SceneObject& o, engine::SpriteRef sprite) {
    auto& image = o.add<engine::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

engine::Label& text(engine::SceneObject& o, std::string initial, float fontSize) {
    auto& label = o.add<engine::Label>();
    label.setText(std::move(initial));
    label.fontSize = fontSize;
    label.bold = true;
    label.color = kInk;
    return label;
}

}  // namespace

engine::SpriteRef bingoBallSprite(BingoLetter letter, const BallLook& look) {
    return Art::shared().ball(BingoLetterCaster::BingoLetterToInt(letter), pixels(look.diameter));
}

// The look is taken and captured by value, so the template stays valid after the caller's look is
// gone.
engine::Template bingoBallViewTemplate(BallLook look) {
    return [look](engine::Scene& scene) -> engine::SceneObject& {
        // With the default look the ball is 150 across and the copy over it 126, which leaves a
        // rim of 12 on each side; the face is 100.8.
        const float d = look.diameter;
        const float inner = d * look.innerRatio;
        // A face as large as the ball allows, so the letter reads at 12 px in a 540 px window.
        const float face = inner * 0.8f;
        const engine::SpriteRef ball = bingoBallSprite(BingoLetter::B, look);

        engine::SceneObject& root = scene.create({.name = "BingoBallView"});
        root.add<engine::RectTransform>().place({0.5f, 0.5f}, {}, {d, d});
        // The full-size ball drains clockwise from the top; only its rim shows around the
        // smaller copy above it, so the rim is the countdown ring.
        engine::Image& ring = picture(root, ball);
        ring.filled = true;
        ring.fillMethod = engine::FillMethod::Radial360;

        engine::SceneObject& body = centred(scene, "AllBackground", root, {}, {inner, inner});
        engine::Image& allbackground = picture(body, ball);
        engine::SceneObject& disc =
            centred(scene, "Face", body, {0, -inner * 0.015f}, {face, face});
        picture(disc, Art::shared().ballFace(pixels(face)));
        engine::SceneObject& letter =
            centred(scene, "Letter", disc, {0, face * 0.26f}, {face, face * 0.4f});
        // In shares of the face's height, measured from its centre, the letter's box spans 0.06 to
        // 0.46 and the number's -0.38 to 0.12, so both stay inside the disc's half-height of 0.5.
        engine::SceneObject& number =
            centred(scene, "Number", disc, {0, -face * 0.13f}, {face, face * 0.5f});

        // Added once the children exist, since its fields refer to them. allbackground gets the
        // inner copy, not the ring on the root.
        auto& view = root.add<BingoBallView>();
        view._letterText = text(letter, "B", face * 0.38f);
        view._numberText = text(number, "1", face * 0.44f);
        view.allbackground = allbackground;
        view.ballTrack = look.track;
        root.add<BingoBallDisabler>();
        return root;
    };
}

BingoBallsTubeView& buildBingoBallsTube(engine::Scene& scene, engine::SceneObject& parent,
                                        const TubeLook& look) {
    // Lives until the function returns, so the fields set at the bottom are in place before the
    // tube's creation runs.
    engine::Scene::Batch batch(scene);
    engine::SceneObject& tube = scene.create({.name = "BingoBallsTubeView", .parent = &parent});
    tube.add<engine::RectTransform>().place({0, 0}, look.centre, look.size);
    picture(tube, Art::shared().pill(pixels(look.size.x), pixels(look.size.y))).color = kTubeTint;
    // The ball pick fades the whole tube through this group.
    tube.add<engine::CanvasGroup>();

    // The mouth: the newest ball sits just inside the left end, level with the middle.
    const float margin = (look.size.y - look.ball.diameter) / 2;
    // By default the margin is (196 - 150) / 2 = 23, so the centre is at -520 + 23 + 75 = -422 and
    // the ball's gap to the left end equals the gaps above and below it.
    engine::SceneObject& mouth = centred(scene, "BingoBallAppearancePosition", tube,
                                         {-look.size.x / 2 + margin + look.ball.diameter / 2, 0},
                                         {look.ball.diameter, look.ball.diameter});

    auto& view = tube.add<BingoBallsTubeView>();
    view._bingoBallPrefab = bingoBallViewTemplate(look.ball);
    view._bBallSprite = bingoBallSprite(BingoLetter::B, look.ball);
    view._iBallSprite = bingoBallSprite(BingoLetter::I, look.ball);
    view._nBallSprite = bingoBallSprite(BingoLetter::N, look.ball);
    view._gBallSprite = bingoBallSprite(BingoLetter::G, look.ball);
    view._oBallSprite = bingoBallSprite(BingoLetter::O, look.ball);
    view._bingoBallAppearancePosition = mouth.get<engine::RectTransform>();
    return view;
}

}  // namespace game
