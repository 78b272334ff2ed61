#pragma once
// EngineTest: a headless engine stepped by hand. Every frame gets the same real frame time, so a
// test can name the exact frame something happens on; the log is captured for the whole test.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

// The frame time of every step unless a test says otherwise.
constexpr double kFrame_s = 1.0 / 60;

class EngineTest : public ::testing::Test {
  public:  // open to the case tables of parameterised tests
    // Declared first so it outlives the engine: destroy hooks at teardown still log into it.
    engine::CaptureLog log;
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};

    void step(int frames = 1, double dt = kFrame_s) { runner.run(frames, dt); }
    void runFor(double seconds, double dt = kFrame_s) {
        step(static_cast<int>(std::lround(seconds / dt)), dt);
    }
    // The number of the frame that ran last (the first frame is 1).
    long frameNumber() { return engine.clock().frameCount(); }
    engine::Scene& scene() { return engine.scene(); }
};

// A component with no behaviour of its own: something to start routines, timers and tweens on.
class Host : public engine::Component {};
