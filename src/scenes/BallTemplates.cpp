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

namespace quill {
namespace {

using kit::kInk;
constexpr qm::Color kTubeTint{0.02f, 0.03f, 0.1f, 0.45f};

int pixels(float units) {
    return static_cast<int>(units + 0.5f);
}

// A rectangle centred in its parent.
qm::SceneObject& centred(qm::Scene& scene, std::string name, qm::SceneObject& parent,
                         qm::Vec2 offset, qm::Vec2 size) {
    qm::SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<qm::RectTransform>().place({0.5f, 0.5f}, offset, size);
    return o;
}

qm::Image& picture(qm::SceneObject& o, qm::SpriteRef sprite) {
    auto& image = o.add<qm::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

qm::Label& text(qm::SceneObject& o, std::string initial, float fontSize) {
    auto& label = o.add<qm::Label>();
    label.setText(std::move(initial));
    label.fontSize = fontSize;
    label.bold = true;
    label.color = kInk;
    return label;
}

}  // namespace

qm::SpriteRef bingoBallSprite(BingoLetter letter, const BallLook& look) {
    return Art::shared().ball(BingoLetterCaster::BingoLetterToInt(letter), pixels(look.diameter));
}

qm::Template bingoBallViewTemplate(BallLook look) {
    return [look](qm::Scene& scene) -> qm::SceneObject& {
        const float d = look.diameter;
        const float inner = d * look.innerRatio;
        // A face as large as the ball allows, so the letter reads at 12 px in a 540 px window.
        const float face = inner * 0.8f;
        const qm::SpriteRef ball = bingoBallSprite(BingoLetter::B, look);

        qm::SceneObject& root = scene.create({.name = "BingoBallView"});
        root.add<qm::RectTransform>().place({0.5f, 0.5f}, {}, {d, d});
        // The full-size ball drains clockwise from the top; only its rim shows around the
        // smaller copy above it, so the rim is the countdown ring.
        qm::Image& ring = picture(root, ball);
        ring.filled = true;
        ring.fillMethod = qm::FillMethod::Radial360;

        qm::SceneObject& body = centred(scene, "AllBackground", root, {}, {inner, inner});
        qm::Image& allbackground = picture(body, ball);
        qm::SceneObject& disc = centred(scene, "Face", body, {0, -inner * 0.015f}, {face, face});
        picture(disc, Art::shared().ballFace(pixels(face)));
        qm::SceneObject& letter =
            centred(scene, "Letter", disc, {0, face * 0.26f}, {face, face * 0.4f});
        qm::SceneObject& number =
            centred(scene, "Number", disc, {0, -face * 0.13f}, {face, face * 0.5f});

        auto& view = root.add<BingoBallView>();
        view._letterText = text(letter, "B", face * 0.38f);
        view._numberText = text(number, "1", face * 0.44f);
        view.allbackground = allbackground;
        view.ballTrack = look.track;
        root.add<BingoBallDisabler>();
        return root;
    };
}

BingoBallsTubeView& buildBingoBallsTube(qm::Scene& scene, qm::SceneObject& parent,
                                        const TubeLook& look) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& tube = scene.create({.name = "BingoBallsTubeView", .parent = &parent});
    tube.add<qm::RectTransform>().place({0, 0}, look.centre, look.size);
    picture(tube, Art::shared().pill(pixels(look.size.x), pixels(look.size.y))).color = kTubeTint;
    // The ball pick fades the whole tube through this group.
    tube.add<qm::CanvasGroup>();

    // The mouth: the newest ball sits just inside the left end, level with the middle.
    const float margin = (look.size.y - look.ball.diameter) / 2;
    qm::SceneObject& mouth = centred(scene, "BingoBallAppearancePosition", tube,
                                     {-look.size.x / 2 + margin + look.ball.diameter / 2, 0},
                                     {look.ball.diameter, look.ball.diameter});

    auto& view = tube.add<BingoBallsTubeView>();
    view._bingoBallPrefab = bingoBallViewTemplate(look.ball);
    view._bBallSprite = bingoBallSprite(BingoLetter::B, look.ball);
    view._iBallSprite = bingoBallSprite(BingoLetter::I, look.ball);
    view._nBallSprite = bingoBallSprite(BingoLetter::N, look.ball);
    view._gBallSprite = bingoBallSprite(BingoLetter::G, look.ball);
    view._oBallSprite = bingoBallSprite(BingoLetter::O, look.ball);
    view._bingoBallAppearancePosition = mouth.get<qm::RectTransform>();
    return view;
}

}  // namespace quill
