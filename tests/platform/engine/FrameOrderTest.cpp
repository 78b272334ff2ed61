#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/engine/Engine.h"
#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using Phases = std::vector<std::string>;

// Notes each phase the first time it is seen, so repeats (two physics steps) do not matter.
void note(Phases& phases, const std::string& phase) {
    if (std::find(phases.begin(), phases.end(), phase) == phases.end()) phases.push_back(phase);
}

class PhaseRecorder : public Component {
  public:
    explicit PhaseRecorder(std::shared_ptr<Phases> phases) : phases_(std::move(phases)) {}

  protected:
    void onStart() override { note(*phases_, "start"); }
    void onUpdate() override {
        note(*phases_, "update");
        object().scene().destroy(object());
        engine().scenes().load("next");
    }
    void onFixedUpdate() override { note(*phases_, "fixed"); }
    void onDestroy() override { note(*phases_, "destroy"); }

  private:
    std::shared_ptr<Phases> phases_;
};

Routine routinePhases(std::shared_ptr<Phases> phases) {
    co_await NextFrame{};
    note(*phases, "routine");
    co_await WaitEndOfFrame{};
    note(*phases, "endOfFrame");
}

TEST(FrameOrder, PhasesRunInTheirFixedOrder) {
    auto phases = std::make_shared<Phases>();
    Engine engine;
    engine.setClickRouter([&](Vec2) { note(*phases, "input"); });
    engine.scenes().add("first", [](Scene&) {});
    engine.scenes().add("next", [&](Scene&) { note(*phases, "load"); });
    engine.scenes().load("first");
    SceneObject& o = engine.scene().create({.name = "Recorder"});
    auto& recorder = o.add<PhaseRecorder>(phases);
    recorder.invoke(0, [&] { note(*phases, "call"); });
    recorder.startRoutine(routinePhases(phases));
    float value = 0;
    tweenFloat(
        o.life(), [&] { return value; }, [&](float v) { value = v; }, 1, 1, engine)
        .onUpdate([&] { note(*phases, "tween"); });
    engine.input().click({1, 1});
    engine.frame(1.0 / 60);
    EXPECT_EQ(*phases, (Phases{"input", "start", "update", "call", "routine", "tween", "fixed",
                               "endOfFrame", "destroy", "load"}));
}

TEST(FrameOrder, HeadlessRunStopsAfterTheFrameThatAskedToQuit) {
    Engine engine;
    HeadlessRunner runner(engine);
    engine.scene().create({.name = "Host"}).add<Host>().invoke(0.1f, [&] { engine.quit(); });
    runner.run(100);
    EXPECT_EQ(runner.framesRun(), 6);
    EXPECT_EQ(engine.clock().frameCount(), 6);
}

// Steps: "<name>" each frame, "<name>+" each physics step.
class Stepper : public Component {
  public:
    Stepper(std::shared_ptr<Phases> log, std::string name) : log_(std::move(log)), name_(name) {}

  protected:
    void onUpdate() override { log_->push_back(name_); }
    void onFixedUpdate() override { log_->push_back(name_ + "+"); }

  private:
    std::shared_ptr<Phases> log_;
    std::string name_;
};

class FrameOnly : public Stepper {
    using Stepper::Stepper;

  protected:
    void onFixedUpdate() override {}
};

// The scene passes over components with no step of their own; those with one must keep it
// through being switched off and on, and keep their creation order among the ones passed over.
TEST(FrameOrder, ComponentsWithoutAStepArePassedOverAndTheRestKeepTheirOrder) {
    auto log = std::make_shared<Phases>();
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& o = scene.create();
    o.add<Host>();
    o.add<Stepper>(log, "a");
    scene.create().add<Host>();
    auto& b = scene.create().add<FrameOnly>(log, "b");
    SceneObject& c = scene.create();
    c.add<Stepper>(log, "c");
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"a", "b", "c", "a+", "c+"}));

    log->clear();
    b.setEnabled(false);
    c.setActive(false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"a", "a+"}));

    log->clear();
    b.setEnabled(true);
    c.setActive(true);
    o.add<Stepper>(log, "d");  // the newest: after the older ones, although on a's object
    scene.destroy(o);          // takes a and d with it at the end of this frame
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"a", "b", "c", "d", "a+", "c+", "d+"}));
    log->clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"b", "c", "c+"}));
}

// Shows its targets from its frame step once armed.
class Shower : public FrameOnly {
  public:
    Shower(std::shared_ptr<Phases> log, std::string name, std::vector<SceneObject*> targets)
        : FrameOnly(std::move(log), std::move(name)), targets_(std::move(targets)) {}
    bool armed = false;

  protected:
    void onUpdate() override {
        FrameOnly::onUpdate();
        if (!armed) return;
        armed = false;
        for (SceneObject* t : targets_)
            t->setActive(true);
    }

  private:
    std::vector<SceneObject*> targets_;
};

// A component shown by another's frame step steps in that same frame when it comes later in
// creation order, and from the next frame when it comes earlier, however long it was hidden.
TEST(FrameOrder, AComponentShownByAStepStepsThatFrameOnlyWhenItComesLater) {
    auto log = std::make_shared<Phases>();
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& early = scene.create();
    SceneObject& middle = scene.create();
    SceneObject& late = scene.create();
    early.add<FrameOnly>(log, "early");
    auto& shower = middle.add<Shower>(log, "shows", std::vector<SceneObject*>{&late, &early});
    late.add<FrameOnly>(log, "late");
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"early", "shows", "late"}));

    early.setActive(false);
    late.setActive(false);
    for (int i = 0; i < 3; ++i)
        engine.frame(1.0 / 60);
    log->clear();
    shower.armed = true;
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"shows", "late"}));
    log->clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(*log, (Phases{"early", "shows", "late"}));
}

}  // namespace
}  // namespace engine
