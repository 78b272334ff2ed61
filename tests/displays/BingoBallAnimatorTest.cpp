/*
 * Tests the motion of a called ball along its tube without a scene or engine clock. An integer
 * parameter picks the target slot or the exit, Update() advances the move by a time step, and
 * Pose() gives the resulting offset and scale. Expected values come from the track's own fields,
 * so retuning the default track does not break the checks.
 */
#include <gtest/gtest.h>

#include "displays/BingoBallAnimator.h"

namespace game {
namespace {

constexpr std::string_view kParameter = BingoBallAnimator::kPositionParameter;

// Steps in 1/60 s until the running move ends; returns how many exit ends were reported.
int runOut(BingoBallAnimator& animator, int maxSteps = 600) {
    int exits = 0;
    // The cap of 600 steps is 10 s of motion, so a move that never ends fails a check instead of
    // hanging the test.
    for (int i = 0; i < maxSteps && animator.Moving(); ++i)
        exits += animator.Update(1.0f / 60);
    return exits;
}

TEST(BingoBallAnimatorTest, ParameterNameIsCurrentBallPositionAndOthersAreIgnored) {
    EXPECT_EQ(kParameter, "CurrentBallPosition");
    BingoBallAnimator animator;
    animator.SetInteger("Position", 3);
    EXPECT_EQ(animator.GetInteger(kParameter), 0);
    EXPECT_FALSE(animator.Moving());
    animator.SetInteger(kParameter, 3);
    EXPECT_EQ(animator.GetInteger(kParameter), 3);
    EXPECT_TRUE(animator.Moving());
}

TEST(BingoBallAnimatorTest, EachSlotRestsOneStepFurtherAlongTheTube) {
    const BingoBallTrack track;
    BingoBallAnimator animator(track);
    for (int slot = 1; slot <= 5; ++slot) {
        animator.SetInteger(kParameter, slot);
        EXPECT_EQ(runOut(animator), 0);
        // Slot 3, for instance, rests at three slot steps from the mouth.
        EXPECT_EQ(animator.Pose().offset, track.slotStep * static_cast<float>(slot));
        EXPECT_FLOAT_EQ(animator.Pose().scale, track.olderScale);
    }
}

TEST(BingoBallAnimatorTest, ShowingPopsInAtTheMouth) {
    const BingoBallTrack track;
    BingoBallAnimator animator(track);
    animator.Rebind();
    // Read before any update: the ball starts at the entry scale and then grows to the newest-ball
    // scale.
    EXPECT_FLOAT_EQ(animator.Pose().scale, track.enterFromScale);
    EXPECT_EQ(runOut(animator), 0);
    EXPECT_EQ(animator.Pose(), (BingoBallPose{{}, track.newestScale}));
}

TEST(BingoBallAnimatorTest, ExitEndsOnceAfterItsDurationGoneFromTheTube) {
    const BingoBallTrack track;
    BingoBallAnimator animator(track);
    animator.SetInteger(kParameter, 5);
    // Lets the ball settle in slot 5 first, so the loop below times the exit alone.
    runOut(animator);
    animator.SetInteger(kParameter, BingoBallAnimator::kExitState);
    int steps = 0, exits = 0;
    while (animator.Moving()) {
        exits += animator.Update(1.0f / 60);
        ++steps;
    }
    EXPECT_EQ(exits, 1);
    // The move ends on a whole step, so its measured length may differ from the duration by about
    // one step; 1.5 leaves room for rounding.
    EXPECT_NEAR(steps / 60.0f, track.exitDuration_s, 1.5f / 60);
    EXPECT_EQ(animator.Pose().offset, track.slotStep * 5 + track.exitStep);
    EXPECT_EQ(animator.Pose().scale, 0);
    EXPECT_FALSE(animator.Update(1.0f / 60));  // reported once only
}

TEST(BingoBallAnimatorTest, ExitCalledMidMoveLeavesFromTheSlotItWasHeadingFor) {
    const BingoBallTrack track;
    BingoBallAnimator animator(track);
    animator.SetInteger(kParameter, 4);
    // Stops 0.05 s into the move, while the ball is still on its way to slot 4.
    animator.Update(0.05f);
    animator.SetInteger(kParameter, BingoBallAnimator::kExitState);
    EXPECT_EQ(runOut(animator), 1);
    // The exit is measured from the full four steps, not from wherever the ball was when it was
    // called.
    EXPECT_EQ(animator.Pose().offset, track.slotStep * 4 + track.exitStep);
}

TEST(BingoBallAnimatorTest, NoTimeNoProgressAndAnExitOfNoLengthEndsOnTheNextStep) {
    BingoBallTrack track;
    track.exitDuration_s = 0;
    BingoBallAnimator animator(track);
    animator.SetInteger(kParameter, BingoBallAnimator::kExitState);
    // Even with a zero duration, a step of no time must not finish the exit; the next real step
    // does.
    EXPECT_FALSE(animator.Update(0));
    EXPECT_TRUE(animator.Moving());
    EXPECT_TRUE(animator.Update(1.0f / 60));
}

TEST(BingoBallAnimatorTest, ShowingAgainAfterTheExitStartsAFreshBall) {
    BingoBallAnimator animator;
    animator.SetInteger(kParameter, BingoBallAnimator::kExitState);
    runOut(animator);
    // Confirms that the exit really ended, or the reset after Rebind() would prove nothing.
    ASSERT_TRUE(animator.ExitFinished());
    animator.Rebind();
    EXPECT_EQ(animator.GetInteger(kParameter), 0);
    EXPECT_FALSE(animator.ExitFinished());
    // A fresh ball's entry reports no exit, so the earlier one does not leak into it.
    EXPECT_EQ(runOut(animator), 0);
    EXPECT_EQ(animator.Pose().offset, (engine::Vec2{}));
}

}  // namespace
}  // namespace game
