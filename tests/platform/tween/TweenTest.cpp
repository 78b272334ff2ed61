/*
 * Runs tweens frame by frame in a test engine and checks what they write, when they complete and
 * what remains of them. The fixture lends its own fields as targets: a tween reads its start
 * through a getter, writes through a setter, and is tied to the life of an owner object. Expected
 * frames follow from 60 steps per second, so 0.5 s is 30 frames. The last tests cover the reuse of
 * finished tweens and InlineFunction, a callable wrapper tested without an engine.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class TweenTest : public EngineTest {
  public:
    SceneObject& owner = scene().create({.name = "Owner"});
    float value = 0;
    int count = 0;

    // The lambdas capture the fixture and not the owner, so value can still be read after the
    // owner has been destroyed. The getter lets the tween look up its start value late, which the
    // delay tests depend on.
    Tween& tweenValue(float to, float duration_s) {
        return tweenFloat(
            owner.life(), [this] { return value; }, [this](float v) { value = v; }, to, duration_s,
            engine);
    }
};

// Exact equality is meant here: computing 3 + (7.3f - 3) in floats need not give 7.3f, so the last
// write has to be the target itself. The run of 45 frames goes 15 past the end, which would show a
// later write or a second completion.
TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTarget) {
    for (Ease e : kAllEases) {
        value = 3;
        int completions = 0;
        float atCompletion = 0;
        tweenValue(7.3f, 0.5f).ease(e).onComplete([&] {
            ++completions;
            atCompletion = value;
        });
        runFor(0.75);
        EXPECT_EQ(value, 7.3f) << easeName(e);
        EXPECT_EQ(atCompletion, 7.3f) << easeName(e);
        EXPECT_EQ(completions, 1) << easeName(e);
    }
}

// Neither 0.3f nor 0.7f is an exact binary fraction, so summed frame times can fall just short of
// the duration and cost an extra frame. A duration of 0 completes on the first step, not inside
// the call that creates the tween.
TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached) {
    struct Case {
        float duration_s;
        long frame;
    };
    for (const Case& c :
         {Case{1, 60}, Case{0.5f, 30}, Case{0.3f, 18}, Case{2, 120}, Case{0, 1}, Case{0.7f, 42}}) {
        const long start = frameNumber();
        long completedOn = -1;
        tweenValue(1, c.duration_s).onComplete([&] { completedOn = frameNumber() - start; });
        step(static_cast<int>(c.frame) + 5);
        EXPECT_EQ(completedOn, c.frame) << c.duration_s << " s";
    }
}

// After 0.75 s the tween is 0.25 s into its 0.5 s, half way from 6 to 10, which is 8. Had the
// start been read at creation, it would be half way from 0, at 5. The tolerance of 0.2 covers one
// frame of movement, 4/30 or about 0.13.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    value = 0;
    tweenValue(10, 0.5f).ease(Ease::Linear).delay(0.5f);
    runFor(0.25);
    EXPECT_EQ(value, 0) << "written during its delay";
    value = 6;  // the game moves it before the tween starts
    runFor(0.5);
    EXPECT_NEAR(value, 8, 0.2f);
    runFor(0.5);
    EXPECT_EQ(value, 10);
}

// A delay of 0.25 s is 15 frames, so the callback must run on frame 15 and no other. It has to see
// the 4 set during the delay, which means it runs before the tween's first visible change to the
// value.
TEST_F(TweenTest, StartStepRunsOnceWhenTheDelayEnds) {
    value = 2;
    std::vector<long> starts;
    float valueAtStart = -1;
    tweenValue(10, 0.5f).delay(0.25f).onStart([&] {
        starts.push_back(frameNumber());
        valueAtStart = value;
    });
    step(5);
    value = 4;  // moved during the delay: the tween starts from here
    runFor(1);
    EXPECT_EQ(starts, (std::vector<long>{15}));
    EXPECT_EQ(valueAtStart, 4);
    EXPECT_EQ(value, 10);
}

// Counting both ways tells rounding from truncation: at frame 16 the rising value is 2.67 and must
// show 3, and at frame 20 the falling one is 6.67 and must show 7.
TEST_F(TweenTest, IntTweenRoundsToTheNearestWhole) {
    int up = 0, down = 10;
    tweenInt(
        owner.life(), [&] { return up; }, [&](int v) { up = v; }, 10, 1, engine)
        .ease(Ease::Linear);
    tweenInt(
        owner.life(), [&] { return down; }, [&](int v) { down = v; }, 0, 1, engine)
        .ease(Ease::Linear);
    struct Case {
        int frame, up, down;  // 2.67 -> 3, 3.33 -> 3, 6.67 -> 7 ...
    };
    int at = 0;
    for (const Case& c :
         {Case{16, 3, 7}, Case{20, 3, 7}, Case{40, 7, 3}, Case{44, 7, 3}, Case{60, 10, 0}}) {
        // Cases hold absolute frames, so only the difference is stepped and the list must stay in
        // ascending order.
        step(c.frame - at);
        at = c.frame;
        EXPECT_EQ(up, c.up) << "frame " << c.frame;
        EXPECT_EQ(down, c.down) << "frame " << c.frame;
    }
}

TEST_F(TweenTest, KillStopsTheTweenAndCompletesItOnlyWhenAsked) {
    for (bool complete : {false, true}) {
        value = 0;
        int completions = 0;
        Tween& t = tweenValue(4, 1).ease(Ease::Linear).onComplete([&] { ++completions; });
        // The Ref is taken before the kill, because afterwards only the Ref may be asked whether
        // the tween still exists.
        Ref<Tween> ref(&t, t.life());
        runFor(0.5);
        const float midway = value;
        t.kill(complete);
        EXPECT_EQ(value, complete ? 4.0f : midway) << complete;
        EXPECT_EQ(completions, complete ? 1 : 0) << complete;
        // Half a second of the tween was left at the kill. Running past it shows that the tween
        // neither writes again nor completes a second time.
        runFor(1);
        EXPECT_EQ(value, complete ? 4.0f : midway) << complete;
        EXPECT_EQ(completions, complete ? 1 : 0) << complete;
        EXPECT_FALSE(ref) << "a finished tween is still reachable";
    }
}

// The two tweens differ in kind, one driving a plain float and one a position, but share the owner
// as target. One call with the owner's life pointer must end both without running their
// completions.
TEST_F(TweenTest, KillingEveryTweenOfATarget) {
    value = 0;
    tweenValue(4, 1).onComplete([&] { ++count; });
    tweenLocalX(owner, 4, 1).onComplete([&] { ++count; });
    runFor(0.25);
    engine.tweens().kill(owner.life().get());
    runFor(1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

TEST_F(TweenTest, OwnerDestroyedMidTweenDiesSilently) {
    value = 0;
    tweenValue(4, 1).onComplete([&] { ++count; });
    tweenScale(owner, 3, 1).onComplete([&] { ++count; });
    runFor(0.5);
    scene().destroy(owner);
    step();
    // Read one step after the destruction, so the test leaves open whether the frame of the
    // destruction still writes.
    const float atDestroy = value;
    runFor(1);
    EXPECT_EQ(value, atDestroy);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(engine.tweens().running(), 0u);
}

// The first tween ends on frame 30 and its completion starts another of 30 frames. With a first
// step on frame 31 that one ends on 60; a step within frame 30 would end it on 59 and already move
// the value off 1.
TEST_F(TweenTest, TweenStartedByACompletionTakesItsFirstStepNextFrame) {
    value = 0;
    long secondDone = -1;
    float valueWhenFirstDone = -1;
    tweenValue(1, 0.5f).onComplete([&] {
        tweenValue(2, 0.5f).ease(Ease::Linear).onComplete([&] { secondDone = frameNumber(); });
    });
    step(30);
    valueWhenFirstDone = value;
    step(40);
    EXPECT_EQ(valueWhenFirstDone, 1.0f);
    EXPECT_EQ(secondDone, 60);
}

TEST_F(TweenTest, PlacementTweensReachTheirTargetsUnderAScaledParent) {
    SceneObject& parent =
        scene().create({.name = "Parent", .localPosition = {10, 0, 0}, .localScale = {2, 2, 1}});
    SceneObject& child = scene().create({.name = "Child", .parent = &parent});
    // The target is in world space. Under a parent at x 10 with scale 2, the child needs a local x
    // of (4 - 10) / 2 = -3. Only x is checked afterwards, since the parent moves in y meanwhile.
    tweenPosition(child, {4, 5, 0}, 0.5f);
    tweenLocalY(parent, -3, 0.5f);
    tweenScale(owner, 2, 0.5f);
    runFor(1);
    EXPECT_EQ(parent.localPosition(), (Vec3{10, -3, 0}));
    EXPECT_EQ(owner.localScale(), (Vec3{2, 2, 2}));
    // The child's world target was met before its parent moved down in the same frame.
    EXPECT_NEAR(child.position().x, 4, 1e-4f);
}

// Reduced motion changes what a decorative tween writes, never when it completes: a completion
// that scores (a pop-up landing) must land on the same frame either way.
TEST_F(TweenTest, ReducedMotionKeepsEveryCompletionOnItsFrameAndOnlyChangesWhatIsWritten) {
    struct Case {
        const char* name;
        ReducedMotion calm;
        bool reduced;
        float midway, atEnd;
    };
    for (const Case& c :
         {Case{"moves, reduced", ReducedMotion::AnimateAnyway, true, 5, 10},
          Case{"stays, reduced", ReducedMotion::LeaveAlone, true, 0, 0},
          Case{"jumps, reduced", ReducedMotion::JumpToEndAtStart, true, 10, 10},
          Case{"lands, reduced", ReducedMotion::JumpToEndAtFinish, true, 0, 10},
          Case{"stays, not reduced", ReducedMotion::LeaveAlone, false, 5, 10},
          Case{"jumps, not reduced", ReducedMotion::JumpToEndAtStart, false, 5, 10}}) {
        // The setting belongs to the engine and not to a tween, so each case sets it before
        // creating its tween, and the test switches it off at the end.
        engine.tweens().setMotionReduced(c.reduced);
        value = 0;
        const long start = frameNumber();
        long completedOn = -1;
        tweenValue(10, 1).ease(Ease::Linear).delay(0.5f).whenMotionReduced(c.calm).onComplete([&] {
            completedOn = frameNumber() - start;
        });
        // The delay takes 30 of these 60 frames, leaving the linear tween at 30 of 60, a value of
        // 5. Completion is due on frame 30 + 60 = 90, inside the 40 frames that follow.
        step(60);  // half a second of the tween after its delay
        EXPECT_NEAR(value, c.midway, 0.01f) << c.name;
        step(40);
        EXPECT_EQ(value, c.atEnd) << c.name;
        EXPECT_EQ(completedOn, 90) << c.name;
    }
    engine.tweens().setMotionReduced(false);
}

// Killing with completion normally writes the end value. A tween told to leave its target alone
// must skip that write too, yet still run its completion.
TEST_F(TweenTest, AStayingShakeKilledWithItsCompletionUnderReducedMotionMovesNothing) {
    engine.tweens().setMotionReduced(true);
    owner.setLocalPosition({5, 5, 0});
    bool completed = false;
    Tween& shake = shakePosition(owner, {.duration_s = 1, .strength = {40, 40, 0}})
                       .whenMotionReduced(ReducedMotion::LeaveAlone)
                       .onComplete([&] { completed = true; });
    step(10);
    EXPECT_EQ(owner.localPosition().x, 5);
    shake.kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(owner.localPosition().x, 5);
    EXPECT_EQ(owner.localPosition().y, 5);
    engine.tweens().setMotionReduced(false);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A finished tween is reused for the next one: the old Ref must not come back to life, and the
// reused tween must start from nothing of its former self.
TEST_F(TweenTest, AReusedTweenIsANewTweenAndOldRefsToItStayEmpty) {
    // The first tween gets a delay, an ease, real time and a completion, so that anything left
    // over in the reused object could show in the second one.
    value = 0;
    Tween& first = tweenValue(1, 0.1f).delay(0.2f).ease(Ease::OutBack).realtime();
    int firstCompletions = 0;
    first.onComplete([&] { ++firstCompletions; });
    const Ref<Tween> old(&first, first.life());
    runFor(0.5);
    ASSERT_FALSE(old) << "finished";
    ASSERT_EQ(firstCompletions, 1);

    value = 10;
    Tween& second = tweenValue(20, 0.5f);
    // Comparing addresses proves that the same object came back; without that, the checks on the
    // old Ref would prove nothing about reuse.
    EXPECT_EQ(&second, &first) << "the spare was not reused";
    EXPECT_FALSE(old) << "a Ref to the finished tween reads it alive again";
    const Ref<Tween> now(&second, second.life());
    EXPECT_TRUE(now);
    step(15);  // no delay left over, default ease, scaled time: a quarter of the way linear-ish
    EXPECT_GT(value, 10);
    EXPECT_LT(value, 20);
    // Read after 15 of the tween's 30 frames, while the second tween is still running and the
    // reference is its own.
    EXPECT_EQ(second.mode(), TimeMode::Scaled);
    runFor(0.5);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(firstCompletions, 1) << "the old completion ran again";
}

TEST(InlineFunction, KeepsSmallCallablesInsideAndLargeOnesWorkingToo) {
    int calls = 0;
    // The lambda holds one reference and fits the 32 bytes. The array of 64 ints captured below
    // does not, so it takes the other way of storing a callable.
    InlineFunction<int(int), 32> small = [&calls](int x) { return ++calls + x; };
    EXPECT_EQ(small(10), 11);
    std::array<int, 64> big{};
    big[63] = 5;
    InlineFunction<int(int), 32> large = [big](int x) { return big[63] + x; };
    EXPECT_EQ(large(1), 6);
    InlineFunction<int(int), 32> moved = std::move(large);
    EXPECT_FALSE(large);  // NOLINT: the moved-from one is empty
    EXPECT_EQ(moved(2), 7);
    // Assigning over a wrapper that already holds the large callable must replace it. The counter
    // is captured by reference and stands at 1, so the next call returns 2 + 0.
    moved = std::move(small);
    EXPECT_EQ(moved(0), 2);
    const std::function<void()> none;
    // Wrapped like any other callable, an empty std::function would make the wrapper look filled,
    // and calling it would throw.
    EXPECT_FALSE(InlineFunction<void()>(none)) << "an empty std::function must stay empty";
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
}

}  // namespace
}  // namespace engine
