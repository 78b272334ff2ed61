/*
 * Checks what becomes of an object's pending work when the object is hidden or destroyed. Hiding
 * stops frame steps until it is shown and ends routines for good, while delayed calls and tweens
 * go on; destroying cancels all of them. The fixture makes one object with a Counter, and the
 * tests start work on it, advance frames with step or runFor, and compare counters. The last test
 * destroys the owner one frame before its work is due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class Counter : public Component {
  public:
    int updates = 0;

  protected:
    void onUpdate() override { ++updates; }
};

// Has no end of its own, so the count stands still only if the engine stops resuming it. The
// shared pointer lets the test read the count after the routine is gone.
Routine countFrames(std::shared_ptr<int> frames) {
    for (;;) {
        co_await NextFrame{};
        ++*frames;
    }
}

Routine setAfter(float wait_s, std::shared_ptr<bool> done) {
    co_await WaitSeconds{wait_s};
    *done = true;
}

class HideAndDestroy : public EngineTest {
  protected:
    // Must stay above counter, whose initialiser uses it: members are built in the order they are
    // declared.
    SceneObject& object = scene().create({.name = "Owner"});
    Counter& counter = object.add<Counter>();
};

TEST_F(HideAndDestroy, HidingStopsStepsAndRoutinesAndShowingDoesNotResumeTheRoutines) {
    auto routineFrames = std::make_shared<int>(0);
    counter.startRoutine(countFrames(routineFrames));
    step(3);
    ASSERT_EQ(counter.updates, 3);
    ASSERT_EQ(*routineFrames, 3);
    object.setActive(false);
    step(3);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(*routineFrames, 3);
    object.setActive(true);
    step(3);
    EXPECT_EQ(counter.updates, 6);
    EXPECT_EQ(*routineFrames, 3) << "a hidden object's routine came back when it was shown";
    // The routine was dropped, not parked: three more frames raised updates from 3 to 6 but found
    // no routine to resume.
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(HideAndDestroy, HidingAParentStopsTheChildsRoutines) {
    SceneObject& child = scene().create({.name = "Child", .parent = &object});
    auto routineFrames = std::make_shared<int>(0);
    child.add<Counter>().startRoutine(countFrames(routineFrames));
    step();
    object.setActive(false);
    // No frame runs between hiding and showing, so hiding itself must end the routine; a check
    // made once a frame would miss it. The count stays at the 1 from the first step.
    object.setActive(true);
    step(3);
    EXPECT_EQ(*routineFrames, 1);
}

TEST_F(HideAndDestroy, DelayedAndRepeatingCallsGoOnWhileHidden) {
    int once = 0, repeats = 0;
    counter.invoke(0.5f, [&] { ++once; });
    counter.invokeRepeating(0.1f, 0.1f, [&] { ++repeats; });
    object.setActive(false);
    runFor(1.0);
    EXPECT_EQ(once, 1);
    // Due at 0.1, 0.2 and so on up to 1.0 s, which makes ten calls in the second that runs.
    EXPECT_EQ(repeats, 10);
}

TEST_F(HideAndDestroy, TweensGoOnWhileTheirObjectIsHidden) {
    int completions = 0;
    tweenLocalX(object, 5, 0.5f).onComplete([&] { ++completions; });
    runFor(0.25);
    object.setActive(false);
    runFor(0.5);
    EXPECT_EQ(object.localPosition().x, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(HideAndDestroy, DestroyingCancelsCallsRoutinesAndTweensWithoutTheirCompletion) {
    int once = 0, repeats = 0, completions = 0;
    auto routineDone = std::make_shared<bool>(false);
    float value = 0;
    counter.invoke(0.5f, [&] { ++once; });
    counter.invokeRepeating(0.1f, 0.1f, [&] { ++repeats; });
    counter.startRoutine(setAfter(0.5f, routineDone));
    tweenFloat(
        object.life(), [&] { return value; }, [&](float v) { value = v; }, 10, 1, engine)
        .onComplete([&] { ++completions; });
    tweenLocalX(object, 5, 1).onComplete([&] { ++completions; });
    runFor(0.25);
    scene().destroy(object);
    step();  // the object lives until the end of this frame
    // Taken after the frame that destroys the object, since its calls and tweens may still run
    // during that frame. The 2 s that follow pass the due times of everything started above.
    const int repeatsBefore = repeats;
    const float valueBefore = value;
    runFor(2);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeats, repeatsBefore);
    EXPECT_FALSE(*routineDone);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, valueBefore);
    // The message is evaluated only on failure, so front is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Nothing of the object is left waiting anywhere.
    EXPECT_EQ(engine.scheduler().pending(), 0u);
    EXPECT_EQ(engine.routines().running(), 0u);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

struct DueCase {
    const char* name;
    // Starts on `owner` something first due at 0.5 s (frame 30) that sets `ran` when it runs.
    std::function<void(Counter& owner, std::shared_ptr<bool> ran)> start;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const DueCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyedJustBeforeDue : public HideAndDestroy,
                               public ::testing::WithParamInterface<DueCase> {};

TEST_P(DestroyedJustBeforeDue, NeverRunsOnceItsOwnerIsGone) {
    // A witness on an object that lives shows the frame it comes due on.
    Counter& witness = scene().create({.name = "Witness"}).add<Counter>();
    auto ownerRan = std::make_shared<bool>(false), witnessRan = std::make_shared<bool>(false);
    GetParam().start(counter, ownerRan);
    GetParam().start(witness, witnessRan);
    step(28);
    scene().destroy(object);
    step();  // frame 29, at whose end the owner is destroyed
    EXPECT_FALSE(*witnessRan);
    step();
    // 28 + 1 + 1 steps make frame 30, or 0.5 s at 60 frames a second. If the witness had not run
    // here, the owner's silence would prove nothing.
    ASSERT_TRUE(*witnessRan) << "not due on frame 30: the case is set up wrong";
    runFor(1);
    EXPECT_FALSE(*ownerRan) << GetParam().name << " ran after its owner was destroyed";
}

INSTANTIATE_TEST_SUITE_P(Calls, DestroyedJustBeforeDue,
                         ::testing::Values(DueCase{"DelayedCall",
                                                   [](Counter& owner, std::shared_ptr<bool> ran) {
                                                       owner.invoke(0.5f, [ran] { *ran = true; });
                                                   }},
                                           DueCase{"RepeatingCall",
                                                   [](Counter& owner, std::shared_ptr<bool> ran) {
                                                       owner.invokeRepeating(
                                                           0.5f, 0.5f, [ran] { *ran = true; });
                                                   }},
                                           DueCase{"WaitingRoutine",
                                                   [](Counter& owner, std::shared_ptr<bool> ran) {
                                                       owner.startRoutine(
                                                           setAfter(0.5f, std::move(ran)));
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
