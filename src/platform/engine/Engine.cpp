#include "platform/engine/Engine.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Guard.h"
#include "platform/engine/InputTape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Pointer.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : random_(config.randomSeed),
      prefs_(std::make_unique<Prefs>(
          config.prefsFile ? Prefs::open(*config.prefsFile, std::move(config.prefsMerges))
                           : Prefs::inMemory())),
      services_(config.services ? std::move(config.services)
                                : std::make_unique<Services>(Services::recording())),
      audio_(std::make_unique<AudioSystem>(std::move(config.audioBackend), config.assetsDir)),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenManager>()),
      scene_(std::make_unique<Scene>(*this)),
      scenes_(*this),
      clickRouter_([this](Vec2 p) { click(*scene_, p); }) {
    // A bundle made by hand may leave the ads out; the game always finds a service.
    if (!services_->ads) services_->ads = std::make_unique<RecordingAds>();
    services_->ads->attach(*this);
}

Engine::~Engine() {
    // Careful: tear the objects down while engine().scene() still answers; reset() nulls the
    // pointer before the scene's destructor runs, and destroy hooks do look things up.
    scene_->destroyAll();
    scene_.reset();
    prefs_->flush();
}

void Engine::frame(double realDelta_s) {
    inFrame_ = true;
    clock_.advance(realDelta_s);
    if (tape_) tape_->beginFrame(realDelta_s);
    input_.dispatch([this](const PointerEvent& e) { runGuarded([&] { routePointer(e); }); },
                    [this](bool focused) {
                        if (tape_) tape_->focus(focused);
                        scene_->broadcastFocus(focused);
                    });
    if (tape_)
        for (const Key key : input_.keysThisFrame())
            tape_->key(key);
    scene_->runPendingStarts();
    scene_->runUpdates();
    scheduler_.tick(clock_);
    routines_.tick(clock_, false);
    tweens_->tick(clock_);
    physicsSteps();
    routines_.tick(clock_, true);
    audio_->backend().update();
    scene_->sweepDestroyed();
    inFrame_ = false;
    scenes_.performPendingLoad();
    // The platform's callbacks are game code (a submit's success or failure step).
    runGuarded([&] { services_->platform->pump(); });
    runGuarded([&] { services_->ads->pump(); });
    if (services_->url) runGuarded([&] { services_->url->pump(); });
    if (services_->share) runGuarded([&] { services_->share->pump(); });
    if (services_->notifications) services_->notifications->poll(WallClock::now());
}

void Engine::routePointer(const PointerEvent& e) {
    using Phase = PointerEvent::Phase;
    using Change = PointerChange::Kind;
    switch (e.phase) {
        case Phase::Down:
            presses_.handle(*scene_, {Change::Down, e.pointer, e.at});
            drag_.press(*scene_, e.at);
            return;
        case Phase::Move:
            presses_.handle(*scene_, {Change::Move, e.pointer, e.at});
            if (e.at.x != kOffCanvas.x) drag_.move(e.at);
            return;
        case Phase::Up:
            presses_.handle(*scene_, {Change::Up, e.pointer, e.at});
            // A press that held a slider has done its work; its release clicks nothing.
            if (drag_.release() || !e.click) return;
            // A record keeps the clicks as they were routed, so a replay taps the same points.
            if (tape_) tape_->click(*e.click);
            if (clickRouter_) clickRouter_(*e.click);
            return;
        case Phase::Click:
            if (tape_) tape_->click(e.at);
            if (clickRouter_) clickRouter_(e.at);
            return;
    }
}

void Engine::physicsSteps() {
    // Physics follows scaled time, in whole fixed steps; the remainder carries to the next frame.
    physicsAccumulator_s_ += clock_.deltaTime();
    while (physicsAccumulator_s_ + 1e-9 >= Clock::kFixedStep_s) {
        physicsAccumulator_s_ -= Clock::kFixedStep_s;
        scene_->runFixedUpdates();
        physics_->step(static_cast<float>(Clock::kFixedStep_s));
    }
}

}  // namespace engine
