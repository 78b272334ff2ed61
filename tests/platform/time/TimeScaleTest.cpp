/*
 * Checks how the time scale affects everything that waits: delayed and repeating calls, routines
 * and tweens. Each TimedCase arms one of them to set a shared flag after half a second, and the
 * parameterised test runs it with the scale at zero, then resumes the scaled ones. The flag is
 * held by shared_ptr, so a callback still pending when the test body returns keeps valid memory. A
 * last test checks the frame time the clock reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

Routine waitScaled(float s, std::shared_ptr<bool> done) {
    co_await WaitSeconds{s};
    *done = true;
}

Routine waitReal(float s, std::shared_ptr<bool> done) {
    co_await WaitRealSeconds{s};
    *done = true;
}

struct TimedCase {
    const char* what;
    // True when the wait follows real time and must therefore finish while the scale is zero.
    bool real;
    // Arms something that sets `done` after 0.5 s of its own time.
    std::function<void(Host&, std::shared_ptr<bool>)> arm;
};

void PrintTo(const TimedCase& c, std::ostream* out) {
    *out << c.what;
}

class TimeScaleZero : public EngineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimeScaleZero, FreezesScaledTimeButNotRealTime) {
    const TimedCase& c = GetParam();
    Host& host = scene().create({.name = "Host"}).add<Host>();
    auto done = std::make_shared<bool>(false);
    // Set before arming, so a scaled wait makes no progress at all during the frozen stretch.
    engine.clock().setTimeScale(0);
    c.arm(host, done);
    // Four times the wait, so a real-time case has finished and a scaled one that leaked any real
    // time would probably show it.
    runFor(2);
    EXPECT_EQ(*done, c.real) << c.what;
    if (c.real) return;
    // Frozen, not lost: it goes on from where it stood once time runs again.
    engine.clock().setTimeScale(1);
    // 0.4 s falls short of the 0.5 s wait and 0.15 s more makes 0.55 s, past it. Had the frozen
    // two seconds counted, the flag would be set too early.
    runFor(0.4);
    EXPECT_FALSE(*done) << c.what;
    runFor(0.15);
    EXPECT_TRUE(*done) << c.what;
}

auto delayedCall(TimeMode mode) {
    return [mode](Host& h, std::shared_ptr<bool> done) {
        h.invoke(
            0.5f, [done] { *done = true; }, mode);
    };
}
auto repeatingCall(TimeMode mode) {
    return [mode](Host& h, std::shared_ptr<bool> done) {
        // The 10 s period keeps the second call out of the test, so the flag reflects the first
        // delay.
        h.invokeRepeating(
            0.5f, 10, [done] { *done = true; }, mode);
    };
}
auto tween(bool real) {
    return [real](Host& h, std::shared_ptr<bool> done) {
        tweenLocalX(h.object(), 3, 0.5f).realtime(real).onComplete([done] { *done = true; });
    };
}
auto delayedTween(bool real) {
    return [real](Host& h, std::shared_ptr<bool> done) {
        // Delay and run are 0.25 s each, together the same 0.5 s as the other cases, so both parts
        // must follow the chosen clock.
        tweenLocalX(h.object(), 3, 0.25f).delay(0.25f).realtime(real).onComplete([done] {
            *done = true;
        });
    };
}

INSTANTIATE_TEST_SUITE_P(
    TimeScaleZero, TimeScaleZero,
    ::testing::Values(
        TimedCase{"delayed call", false, delayedCall(TimeMode::Scaled)},
        TimedCase{"real-time delayed call", true, delayedCall(TimeMode::Real)},
        TimedCase{"repeating call", false, repeatingCall(TimeMode::Scaled)},
        TimedCase{"real-time repeating call", true, repeatingCall(TimeMode::Real)},
        TimedCase{"routine", false,
                  [](Host& h, std::shared_ptr<bool> d) { h.startRoutine(waitScaled(0.5f, d)); }},
        TimedCase{"real-time routine", true,
                  [](Host& h, std::shared_ptr<bool> d) { h.startRoutine(waitReal(0.5f, d)); }},
        TimedCase{"tween", false, tween(false)}, TimedCase{"real-time tween", true, tween(true)},
        TimedCase{"delayed tween", false, delayedTween(false)},
        TimedCase{"real-time delayed tween", true, delayedTween(true)}),
    [](const auto& info) { return support::caseName(info.param.what); });

class FrameTime : public EngineTest {};

TEST_F(FrameTime, ScaledFrameTimeIsCappedRealTimeTimesTheScale) {
    struct Case {
        double real_s;
        float scale;
        float scaled_s;
    };
    // Scaled time is min(real, 1/3) x scale: 0.02 s at half scale gives 0.01 s, and a 5 s frame
    // gives 1/3 s.
    const Case cases[] = {{0.02, 1, 0.02f}, {0.02, 0.5f, 0.01f}, {0.02, 0, 0}, {5.0, 1, 1.0f / 3}};
    for (const Case& c : cases) {
        engine.clock().setTimeScale(c.scale);
        step(1, c.real_s);
        EXPECT_FLOAT_EQ(engine.clock().deltaTime(), c.scaled_s) << c.real_s << " x " << c.scale;
    }
}

}  // namespace
}  // namespace engine
