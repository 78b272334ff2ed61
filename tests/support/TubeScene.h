#pragma once
// Builders of the ball tube for tests: the tube as the match scene builds it (ball caller, power-up
// meter, canvas, tube with the real ball template), a way to call a ball straight into it, and
// read-outs of its seven pooled views. Each builder is one batch; `configure` runs before the
// tube's creation hook, so a test can change what the scene sets.
#include <functional>
#include <string>
#include <vector>

#include "core/BingoBall.h"
#include "core/BingoBallGeneratedEventArgs.h"
#include "core/BingoBallsSource.h"
#include "displays/BingoBallView.h"
#include "displays/BingoBallViewsQueue.h"
#include "displays/BingoBallsTubeView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "scenes/BallTemplates.h"
#include "scoring/powerups.h"
#include "support/MatchScene.h"

namespace tubescene {

// The tube's tests set the game speed themselves: this meter skips the match's start step, which
// would set it from the match's difficulty on the first frame.
struct FixedSpeedPowerups : game::powerups {
  protected:
    void onStart() override {}
};

inline game::powerups& addPowerups(engine::Scene& scene, float timeScaleInGame = 1) {
    engine::Scene::Batch batch(scene);
    game::powerups& meter = scene.create({.name = "powerups"}).add<FixedSpeedPowerups>();
    meter.TimeScaleinGame = timeScaleInGame;
    return meter;
}

struct Tube {
    game::BingoBallsTubeView& tube;
    game::BingoBallsSource& source;
    game::powerups& meter;

    game::BingoBallViewsQueue& queue() const { return *tube._bingoBallViewsQueue; }
    // Pooled view i (BingoBallView_i).
    game::BingoBallView& view(int i) const {
        return *queue().Pool().Views().at(static_cast<std::size_t>(i));
    }
    int viewCount() const { return static_cast<int>(queue().Pool().Views().size()); }
    // Names of the balls in view, oldest first.
    std::vector<std::string> inView() const {
        std::vector<std::string> names;
        for (const auto& v : queue().BallsInView())
            names.push_back(v->object().name());
        return names;
    }
    // Pool indices of the views shown in the scene, in pool order.
    std::vector<int> shown() const {
        std::vector<int> indices;
        for (int i = 0; i < viewCount(); ++i) {
            if (!view(i).IsDisabled()) indices.push_back(i);
        }
        return indices;
    }
    int parameter(int i) const {
        return view(i).Animator().GetInteger(
            game::BingoBallView::MoveToNextPositionAnimationParameterName);
    }
    float imageFill(int i) const { return view(i).object().get<engine::Image>()->fillAmount(); }

    // Raises the caller's event as a called ball does; the tube's errors reach the test.
    void call(game::BingoLetter letter, int number) const {
        source.BingoBallGenerated().raise(
            source, game::BingoBallGeneratedEventArgs(game::BingoBall(letter, number)));
    }
    // n balls B 1, B 2, ... in one go.
    void callMany(int n, int firstNumber = 1) const {
        for (int k = 0; k < n; ++k)
            call(game::BingoLetter::B, firstNumber + k);
    }
};

inline Tube addTube(engine::Scene& scene, float timeScaleInGame = 1,
                    const std::function<void(game::BingoBallsTubeView&)>& configure = {},
                    const game::TubeLook& look = {}) {
    game::BingoBallsSource& source = matchscene::addBallsSource(scene);
    game::powerups& meter = addPowerups(scene, timeScaleInGame);
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ui = matchscene::canvas(scene, "TubeCanvas");
    game::BingoBallsTubeView& tube = game::buildBingoBallsTube(scene, ui, look);
    if (configure) configure(tube);
    return {tube, source, meter};
}

}  // namespace tubescene
