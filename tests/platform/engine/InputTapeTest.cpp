/*
 * Checks that a tape made from one engine's input and frame times drives a second engine through
 * the same run. DiaryRun watches a run from two sides: a click router that collects points and a
 * component that writes down Escape and focus changes with their frame numbers. The test compares
 * both lists, the clock and a tape recorded anew during playback.
 */
#include "platform/engine/InputTape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/TapeRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Writes down what reached the game, frame by frame.
class InputDiary : public Component {
  public:
    // Borrowed, and not checked for null by the hooks, so it must be set before a frame brings a
    // key or focus change.
    std::vector<std::string>* lines = nullptr;

  protected:
    void onUpdate() override {
        const auto frame = std::to_string(engine().clock().frameCount());
        if (engine().input().keyDownThisFrame(Key::Escape)) lines->push_back(frame + " escape");
    }
    void onApplicationFocus(bool focused) override {
        lines->push_back(std::to_string(engine().clock().frameCount()) + " focus " +
                         (focused ? "1" : "0"));
    }
};

// Clicks now and then from inside the game, as the bot does; a replay runs without it, so the tape
// must bring back its clicks as well as the window's.
class Clicker : public Component {
  protected:
    void onUpdate() override {
        if (engine().clock().frameCount() % 7 == 0) engine().input().click({7, 7});
    }
};

// Must stay where it was built: the click router holds this, and the diary a pointer to lines.
struct DiaryRun {
    CaptureLog log;
    Engine engine;
    std::vector<std::string> lines;
    std::vector<Vec2> clicks;

    DiaryRun() {
        engine.setClickRouter([this](Vec2 p) { clicks.push_back(p); });
        engine.scene().create({.name = "diary"}).add<InputDiary>().lines = &lines;
    }
};

TEST(InputTape, APlayedBackTapeRepeatsTheRunAndRecordsItselfAgain) {
    DiaryRun recorded;
    recorded.engine.scene().create({.name = "bot"}).add<Clicker>();
    InputTape tape;
    recorded.engine.recordInto(&tape);
    // Uneven times, with a long 0.5 and a zero among them, must come back exactly; a fixed step
    // would not match. The six are used five times over the 30 frames.
    const double times[] = {0.016, 0.017, 0.5, 0.016, 0.0, 0.033};
    for (int i = 0; i < 30; ++i) {
        if (i == 2) recorded.engine.input().click({100.5f, 200.25f});
        if (i == 4) recorded.engine.input().keyDown(Key::Escape);
        if (i == 5) recorded.engine.input().focus(false);
        if (i == 6) recorded.engine.input().focus(true);
        recorded.engine.frame(times[i % 6]);
    }
    ASSERT_EQ(tape.frames(), 30u);
    EXPECT_EQ(tape.frameTimes()[2], 0.5);
    // Input waits for the next frame's input phase: the tape files it under that frame.
    ASSERT_FALSE(tape.events().empty());
    EXPECT_EQ(tape.events().front(),
              (TapeEvent{.kind = TapeEvent::Kind::Click, .frame = 2, .point = {100.5f, 200.25f}}));

    DiaryRun replayed;
    InputTape again;
    replayed.engine.recordInto(&again);
    TapeRunner runner(replayed.engine, tape);
    while (runner.step()) {
    }
    EXPECT_EQ(runner.framesRun(), 30u);
    EXPECT_EQ(replayed.lines, recorded.lines);
    EXPECT_EQ(replayed.clicks, recorded.clicks);
    EXPECT_EQ(again, tape);
    EXPECT_EQ(replayed.engine.clock().unscaledTime(), recorded.engine.clock().unscaledTime());
}

TEST(InputTape, RecordingStopsWhenTheTapeIsTakenAway) {
    DiaryRun run;
    InputTape tape;
    run.engine.recordInto(&tape);
    run.engine.frame(0.016);
    run.engine.recordInto(nullptr);
    // Comes after the tape is detached, so neither this click nor the next frame may reach it: one
    // frame, no events.
    run.engine.input().click({1, 1});
    run.engine.frame(0.016);
    EXPECT_EQ(tape.frames(), 1u);
    EXPECT_TRUE(tape.events().empty());
}

}  // namespace
}  // namespace engine
