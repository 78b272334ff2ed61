#pragma once
// Builders for the start sequence and the match clock: the clock from the game's template under a
// top-bar canvas, with clips named for the recording audio backend; a cards factory that records
// the layouts it is asked for; and the start of the match scene as the game builds it (controller,
// card-count dialog, countdown, ball caller, clock). Each builder is one batch.
#include <memory>
#include <string>
#include <vector>

#include "core/BingoBallsSource.h"
#include "core/BingoCardsLayout.h"
#include "core/GameController.h"
#include "core/IBingoCardsFactory.h"
#include "core/ReadySteadyGoView.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"
#include "scenes/StartSequenceTemplates.h"
#include "scenes/TimerTemplates.h"
#include "scoring/timereffect.h"
#include "support/MatchScene.h"

namespace startscene {

inline std::shared_ptr<engine::AudioClip> clip(std::string name) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), {}, nullptr});
}

// Names of the one-shot clips played so far, in order.
inline std::vector<std::string> oneShots(engine::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& p : engine.audio().recording()->played()) {
        if (p.oneShot) names.push_back(p.clip);
    }
    return names;
}
inline int oneShotCount(engine::Engine& engine, const std::string& name) {
    int n = 0;
    for (const std::string& played : oneShots(engine))
        n += played == name ? 1 : 0;
    return n;
}

struct Clock {
    game::timereffect& timer;
    engine::Label& text;
    engine::SceneObject& summary;
};

// The clock with its clips named "timeup", "countdown", "oneminaudio" and "threesec".
inline Clock addClock(engine::Scene& scene, float timeRemaining_s = 120) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& topBar = matchscene::canvas(scene, "TopBarCanvas");
    game::MatchClock built =
        game::buildMatchClock(scene, topBar, {540, 1830}, {.timeRemaining_s = timeRemaining_s});
    game::timereffect& timer = built.timer;
    timer.timeup = clip("timeup");
    timer.countdown = clip("countdown");
    timer.oneminaudio = clip("oneminaudio");
    timer.threesec = clip("threesec");
    return {timer, built.timeText, built.summary};
}

// Records each layout asked for and the scaled time of the request; creates no card.
class RecordingCardsFactory : public engine::Component, public game::IBingoCardsFactory {
  public:
    std::vector<game::BingoCardsLayout> layouts;
    std::vector<double> times_s;

    void CreateAndLayout(game::BingoCardsLayout layout) override {
        layouts.push_back(layout);
        times_s.push_back(engine().clock().time());
    }
};

struct StartScene {
    game::GameController& controller;
    game::CardCountDialog dialog;
    game::ReadySteadyGo countdown;
    RecordingCardsFactory& factory;
    game::BingoBallsSource& source;
    Clock clock;
};

// The countdown's clips become "count0" to "count2" and "go".
inline StartScene buildStartScene(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    game::CardCountDialog dialog = game::buildCardCountDialog(scene);
    game::ReadySteadyGo countdown = game::buildReadySteadyGo(scene);
    countdown.view.counts = {clip("count0"), clip("count1"), clip("count2")};
    countdown.view.Gosound = clip("go");
    auto& factory = scene.create({.name = "BingoCardsFactory", .tag = "BingoCardsFactory"})
                        .add<RecordingCardsFactory>();
    game::BingoBallsSource& source = matchscene::addBallsSource(scene);
    Clock clock = addClock(scene);
    auto& controller = scene.create({.name = "GameController"}).add<game::GameController>();
    controller._readySteadyGoView = &countdown.view;
    return {controller, dialog, countdown, factory, source, clock};
}

}  // namespace startscene
