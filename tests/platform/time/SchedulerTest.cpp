/*
 * Checks on which frame delayed and repeating calls fire. The tests register callbacks through a
 * Host component, advance the engine with step, and compare the frame numbers the callbacks
 * recorded. The callbacks write to locals of the test by reference, so those locals must outlive
 * the stepping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace engine {
namespace {

class SchedulerTest : public EngineTest {
  public:
    Host& host = scene().create({.name = "Host"}).add<Host>();
};

TEST_F(SchedulerTest, RepeatingCallFiresOnItsPhaseFramesWithoutDrift) {
    // First delay 0.1 s, period 3 s, at 60 frames per second; one added at once, one later.
    std::vector<long> fromStart, fromFrame10;
    // 0.1 s is 6 frames and 3 s is 180, so calls fall on 6, 186 and 366; the next, 546, lies
    // beyond the 400 frames run.
    host.invokeRepeating(0.1f, 3.0f, [&] { fromStart.push_back(frameNumber()); });
    step(10);
    host.invokeRepeating(0.1f, 3.0f, [&] { fromFrame10.push_back(frameNumber()); });
    step(390);
    EXPECT_EQ(fromStart, (std::vector<long>{6, 186, 366}));
    EXPECT_EQ(fromFrame10, (std::vector<long>{16, 196, 376}));
}

TEST_F(SchedulerTest, ShortPeriodStaysOnItsFramesForALongMatch) {
    // 0.1 s is not exact in binary: its error must not pile up over ten minutes of calls.
    long calls = 0, offBeat = 0;
    host.invokeRepeating(0.1f, 0.1f, [&] {
        ++calls;
        // Call n is due on frame 6n, so accumulated error would show as a call one frame off.
        if (frameNumber() != 6 * calls) ++offBeat;
    });
    step(36000);
    EXPECT_EQ(calls, 6000);
    EXPECT_EQ(offBeat, 0);
}

TEST_F(SchedulerTest, DelayedCallRunsOnceOnTheFrameItIsDue) {
    struct Case {
        float delay_s;
        long frame;
    };
    // -1 means not yet run, which lets the callback detect a second run.
    std::vector<long> fired(4, -1);
    // Zero and negative delays still wait for the next frame, the same one that a delay of 1/60 s
    // reaches.
    const std::vector<Case> cases = {{0, 1}, {0.5f, 30}, {1.0f / 60, 1}, {-1, 1}};
    for (size_t i = 0; i < cases.size(); ++i) {
        host.invoke(cases[i].delay_s, [&fired, i, this] {
            EXPECT_EQ(fired[i], -1) << "ran twice";
            fired[i] = frameNumber();
        });
    }
    step(90);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(fired[i], cases[i].frame) << "delay " << cases[i].delay_s;
    }
    EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, CallAddedDuringATickFiresOnALaterTick) {
    long outer = -1, inner = -1;
    host.invoke(0, [&] {
        outer = frameNumber();
        host.invoke(0, [&] { inner = frameNumber(); });
    });
    step();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, -1);
    step();
    EXPECT_EQ(inner, 2);
}

TEST_F(SchedulerTest, DelayCountsFromWhenTheCallWasAdded) {
    long fired = -1;
    step(9);
    // Added on frame 9 and due 6 frames later, on frame 15.
    host.invoke(0.1f, [&] { fired = frameNumber(); });
    step(20);
    EXPECT_EQ(fired, 15);
}

}  // namespace
}  // namespace engine
