/*
 * Checks that an exception thrown from game code is logged as an error and does not stop the
 * frame. Each case arms one kind of callback on a host component to throw a text naming the case.
 * The test then steps 30 frames and looks for that text in the log, while a witness component and
 * its end-of-frame routine count that nothing after the throw was skipped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/Event.h"
#include "platform/services/Services.h"
#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& where) {
    throw std::runtime_error("boom in " + where);
}

// The text is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle once it resumes after the frame.
Routine failAfterAFrame(std::string where) {
    co_await NextFrame{};
    fail(where);
}

Routine failAtOnce(std::string where) {
    fail(where);
    // Never reached, but a co_return in the body is what makes this function a coroutine, so the
    // throw happens inside the routine and not in a plain call.
    co_return;
}

Routine countEndsOfFrame(std::shared_ptr<int> ends) {
    for (;;) {
        co_await WaitEndOfFrame{};
        ++*ends;
    }
}

struct ErrorCase {
    const char* where;
    std::function<void(EngineTest&, Probe&)> arm;  // makes `host` throw "boom in <where>"
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.where;
}

// EngineTest is already a fixture, so only the parameter interface is added. The members are
// public because the case lambdas, which are outside the class, reach them by casting EngineTest&
// back to this type.
class CallbackErrors : public EngineTest, public ::testing::WithParamInterface<ErrorCase> {
  public:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Event<int> event;
    float value = 0;
};

TEST_P(CallbackErrors, ThrownErrorIsLoggedAndTheFrameGoesOn) {
    const std::string where = GetParam().where;
    Probe& host = scene().create({.name = "Host"}).add<Probe>(journal, "Host");
    // Created after the host, so that its update comes later in the frame and would be lost if the
    // host's exception escaped.
    Probe& witness = scene().create({.name = "Witness"}).add<Probe>(journal, "Witness");
    auto ends = std::make_shared<int>(0);
    witness.startRoutine(countEndsOfFrame(ends));
    GetParam().arm(*this, host);
    // Long enough for the 0.1-second delays and tweens in the table to come due. An exception
    // escaping the engine would end the test here as a failure.
    step(30);
    EXPECT_TRUE(log.has(LogLevel::Error, "boom in " + where)) << where;
    EXPECT_EQ(witness.updates, 30) << "a later component missed its step";
    EXPECT_EQ(*ends, 30) << "the rest of the frame was skipped";
}

INSTANTIATE_TEST_SUITE_P(
    CallbackErrors, CallbackErrors,
    ::testing::Values(
        ErrorCase{"update",
                  [](EngineTest&, Probe& h) { h.doesOnUpdate = [](Probe&) { fail("update"); }; }},
        ErrorCase{"start",
                  [](EngineTest&, Probe& h) { h.doesOnStart = [](Probe&) { fail("start"); }; }},
        ErrorCase{"creation",
                  [](EngineTest& t, Probe&) {
                      auto& self = static_cast<CallbackErrors&>(t);
                      self.scene().instantiate([&self](Scene& s) -> SceneObject& {
                          SceneObject& o = s.create({.name = "Late"});
                          // The hook is assigned after add returns, so this case relies on the
                          // creation callback running later than the add itself.
                          o.add<Probe>(self.journal, "Late").doesOnCreate = [](Probe&) {
                              fail("creation");
                          };
                          return o;
                      });
                  }},
        ErrorCase{"delayed call",
                  [](EngineTest&, Probe& h) { h.invoke(0.1f, [] { fail("delayed call"); }); }},
        ErrorCase{"repeating call",
                  [](EngineTest&, Probe& h) {
                      h.invokeRepeating(0, 0.1f, [] { fail("repeating call"); });
                  }},
        ErrorCase{"routine step",
                  [](EngineTest&, Probe& h) { h.startRoutine(failAfterAFrame("routine step")); }},
        ErrorCase{"routine start",
                  [](EngineTest&, Probe& h) { h.startRoutine(failAtOnce("routine start")); }},
        ErrorCase{"tween completion",
                  [](EngineTest& t, Probe& h) {
                      tweenLocalX(h.object(), 1, 0.1f).onComplete([] { fail("tween completion"); });
                      (void)t;
                  }},
        ErrorCase{"tween step",
                  [](EngineTest& t, Probe& h) {
                      // Only the setter throws; the getter returns a plain 0, so the error can
                      // come from nowhere but applying a value.
                      tweenFloat(
                          h.object().life(), [] { return 0.0f; }, [](float) { fail("tween step"); },
                          1, 1, t.engine);
                  }},
        ErrorCase{"click",
                  [](EngineTest& t, Probe&) {
                      t.engine.setClickRouter([](Vec2) { fail("click"); });
                      t.engine.input().click({0, 0});
                  }},
        ErrorCase{"platform callback",
                  [](EngineTest& t, Probe&) {
                      t.engine.services().platform->submitScore(
                          "10", [] { fail("platform callback"); }, nullptr);
                  }},
        ErrorCase{"event handler",
                  [](EngineTest& t, Probe& h) {
                      auto& self = static_cast<CallbackErrors&>(t);
                      self.event.subscribe(&self, [](int) { fail("event handler"); });
                      // The event is raised from the host's update, so the handler throws in the
                      // middle of a component's step.
                      h.doesOnUpdate = [&self](Probe&) { self.event.raise(1); };
                  }}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        std::string name = info.param.where;
        // GoogleTest allows no spaces in test names: "delayed call" becomes "delayedcall". Names
        // must still differ once the spaces are gone.
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace engine
