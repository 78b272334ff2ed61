/*
 * Runs the whole tube, from a called ball to the view that shows it, its slot and its animator
 * parameter. Some tests call balls by hand, where a failure is thrown back to the test; others let
 * the ball source call them at an interval, where failures end up in the log. Calls made by hand
 * take no time, so exits and countdowns advance only when a test steps frames. Seven views serve
 * six slots, and the seventh covers the ball that is on its way out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "displays/BingoBallsTubeView.h"
#include "support/EngineFixture.h"
#include "support/TubeScene.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

class BingoBallsTubeViewTest : public EngineTest {
  protected:
    tubescene::Tube t = tubescene::addTube(scene(), 1.4f);
    engine::Rect ballOf(int view) const {
        return t.view(view).object().get<engine::RectTransform>()->worldRect();
    }
    // A pool error raised while the source is running does not reach the test, so it is counted in
    // the log.
    int poolErrors() const {
        return log.count(engine::LogLevel::Error, "there are not enough polled objects");
    }
};

TEST_F(BingoBallsTubeViewTest, SevenHiddenViewsMadeUpFrontAndNoneDuringPlay) {
    ASSERT_EQ(t.viewCount(), BingoBallsTubeView::PooledBallsCount);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.view(i).object().name(), "BingoBallView_" + std::to_string(i));
        EXPECT_EQ(t.view(i).object().parent(), &t.tube.object());
        EXPECT_TRUE(t.view(i).IsDisabled());
        // A ball starts its countdown at 1, so 0 here tells that no ball has used the view.
        EXPECT_FLOAT_EQ(t.view(i).FillAmountVariable(), 0);  // never shown yet
    }
    const std::size_t objects = scene().objectCount();
    // A constant stream keeps the called balls the same from run to run.
    matchscene::platform(engine).setConstant(0);
    t.source.Begin(3.0f);
    // The first ball comes after 0.1 s and the others 3 s apart, so the twentieth is due at 0.1 +
    // 57 = 57.1 s; the last half second is slack.
    runFor(0.1 + 3 * 19 + 0.5);  // twenty balls
    // Twenty balls through seven views must reuse objects, so the count taken before play still
    // holds.
    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_EQ(poolErrors(), 0);
}

TEST_F(BingoBallsTubeViewTest, FirstBallTakesViewZeroAtTheMouthAndNothingMoves) {
    t.call(BingoLetter::G, 52);
    EXPECT_EQ(t.shown(), std::vector<int>{0});
    EXPECT_EQ(t.inView(), Names{"BingoBallView_0"});
    BingoBallView& first = t.view(0);
    EXPECT_EQ(first.CurrentBallPosition(), 0);
    EXPECT_EQ(t.parameter(0), 0);
    EXPECT_FLOAT_EQ(first.FillAmountVariable(), 1);
    EXPECT_EQ(first._letterText->text(), "G");
    EXPECT_EQ(first._numberText->text(), "52");
    EXPECT_EQ(first.object().get<engine::Image>()->sprite, t.tube._gBallSprite);
    // The ball's picture is set in two places, on the view's own image and on its background, and
    // both must match the letter.
    EXPECT_EQ(first.allbackground->sprite, t.tube._gBallSprite);
    EXPECT_EQ(first.object().get<engine::RectTransform>()->anchoredPosition(),
              t.tube._bingoBallAppearancePosition->anchoredPosition());
}

TEST_F(BingoBallsTubeViewTest, SixBallsFillTheSlotsNewestAtTheMouth) {
    t.callMany(6);
    EXPECT_EQ(t.shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 6; ++i) {
        // Each later ball moves a view one slot on: view 0 has seen five more balls and is in slot
        // 5, while view 5 is the newest and is in slot 0.
        EXPECT_EQ(t.view(i).CurrentBallPosition(), 5 - i) << "view " << i;
        EXPECT_EQ(t.parameter(i), 5 - i) << "view " << i;
    }
    EXPECT_TRUE(t.view(6).IsDisabled());
}

TEST_F(BingoBallsTubeViewTest, SeventhBallSendsTheOldestOutMovesFiveAndUsesTheSeventhView) {
    t.callMany(6);
    // Thirty frames at the default sixty a second are half a second.
    step(30);  // the moves settle
    t.call(BingoLetter::O, 75);

    // The oldest plays its exit from slot 5 and is out of the queue, still shown until it ends.
    EXPECT_EQ(t.parameter(0), BingoBallAnimator::kExitState);
    // Leaving changes the animator parameter but not the slot, so view 0 still reads 5.
    EXPECT_EQ(t.view(0).CurrentBallPosition(), 5);
    EXPECT_FALSE(t.view(0).IsDisabled());
    for (int i = 1; i < 6; ++i) {
        // View 1 has moved from slot 4 to 5 and view 5 from 0 to 1, which leaves slot 0 for view
        // 6.
        EXPECT_EQ(t.view(i).CurrentBallPosition(), 6 - i) << "view " << i;
        EXPECT_EQ(t.parameter(i), 6 - i) << "view " << i;
    }
    EXPECT_EQ(t.view(6).CurrentBallPosition(), 0);
    EXPECT_EQ(t.view(6)._numberText->text(), "75");
    // The queue lists its balls oldest first, and the leaver is gone from it although it is still
    // on screen.
    EXPECT_EQ(t.inView(), (Names{"BingoBallView_1", "BingoBallView_2", "BingoBallView_3",
                                 "BingoBallView_4", "BingoBallView_5", "BingoBallView_6"}));
}

TEST_F(BingoBallsTubeViewTest, LeaverIsHiddenWithinOneIntervalAndItsViewIsTheNextOneUsed) {
    t.callMany(7);
    runFor(3.0);  // one ball interval of game time
    EXPECT_TRUE(t.view(0).IsDisabled());
    // Views 1 to 6 are in the tube and view 0 is hidden again, so it is the first free view the
    // pool finds. The same call sends view 1 out, as the oldest of the six.
    t.call(BingoLetter::I, 20);
    EXPECT_EQ(t.inView().back(), "BingoBallView_0");
    EXPECT_EQ(t.view(0).CurrentBallPosition(), 0);
    EXPECT_EQ(t.parameter(1), BingoBallAnimator::kExitState);
}

TEST_F(BingoBallsTubeViewTest, NewestBallWeighsTheMeterEvenWhenAnOlderViewStepsAfterIt) {
    // Balls 1 to 7 take views 0 to 6; ball 8 takes view 0 again while ball 7, on view 6, is
    // still draining, and view 6 steps after view 0 every frame.
    for (int n = 1; n <= 7; ++n) {
        t.call(BingoLetter::B, n);
        runFor(3.0);
    }
    t.call(BingoLetter::I, 20);
    ASSERT_EQ(t.inView().back(), "BingoBallView_0");
    // Ball 7 was called 3 s before ball 8. With a 5 s countdown it is now 3.5 s in and at 0.3,
    // while ball 8 is at 0.9; the meter must show 0.9 although view 6 runs later in the frame.
    runFor(0.5);
    EXPECT_GT(t.view(6).FillAmountVariable(), 0) << "the older ball still drains";
    EXPECT_NEAR(t.meter.lastballstamina, 1 - 0.5f / t.view(0).fillDuration, 0.01f);
}

// The caller's interval and the exit both count game time, so every match speed keeps up.
class TubeSpeedTest : public BingoBallsTubeViewTest, public ::testing::WithParamInterface<float> {};

TEST_P(TubeSpeedTest, SteadyPlayNeverRunsOutOfViews) {
    engine.clock().setTimeScale(GetParam());
    matchscene::platform(engine).setConstant(0);
    t.source.Begin(3.0f);
    // runFor counts real time, so the game time is divided by the match speed. The thirtieth ball
    // is due at 0.1 + 87 = 87.1 s of game time, and 1.5 s more lets the last leaver finish; at
    // speed 1.4 the 88.6 s take about 63.3 s.
    runFor((0.1 + 3 * 29 + 1.5) / GetParam());  // thirty balls, and half an interval
    EXPECT_EQ(poolErrors(), 0);
    EXPECT_EQ(t.inView().size(), 6u);
    EXPECT_EQ(t.shown().size(), 6u);  // every leaver is gone before the next ball
}
INSTANTIATE_TEST_SUITE_P(MatchSpeeds, TubeSpeedTest, ::testing::Values(1.0f, 1.2f, 1.4f, 1.7f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // A dot is not allowed in a test name, so 1.2 becomes x12. Rounding
                             // keeps a product just under a whole number from being cut to the one
                             // below.
                             return "x" + std::to_string(std::lround(info.param * 10));
                         });

TEST_F(BingoBallsTubeViewTest, BallsInOneGoRunOutOfViewsAfterMovingTheOthers) {
    t.callMany(7);  // no frame between: the first leaver is still on its way out
    try {
        // View 0 is leaving but still shown, and views 1 to 6 hold the other balls. This call
        // first sends view 1 out and moves the rest, and only then finds no hidden view for the
        // new ball.
        t.call(BingoLetter::N, 40);
        FAIL() << "expected the pool error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "there are not enough polled objects");
    }
    // The oldest left and the others moved; the new ball is not shown.
    EXPECT_EQ(t.parameter(1), BingoBallAnimator::kExitState);
    // The six balls lost their oldest and gained none. View 2 is now in slot 5 and view 6 in slot
    // 1, so slot 0 stays empty.
    EXPECT_EQ(t.inView().size(), 5u);
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(t.view(i).CurrentBallPosition(), 7 - i) << "view " << i;
    // Both leavers, views 0 and 1, are still shown because no frame has run.
    EXPECT_EQ(t.shown().size(), 7u);
}

TEST_F(BingoBallsTubeViewTest, PoolErrorFromTheCallerIsLoggedAndPlayGoesOn) {
    matchscene::platform(engine).setConstant(0);
    t.source.Begin(0.01f);  // far faster than any exit
    runFor(0.5);
    EXPECT_GT(poolErrors(), 0);
    // The errors do not stop the source: it goes on until all seven views are in use.
    EXPECT_EQ(t.shown().size(), 7u);
}

TEST_F(BingoBallsTubeViewTest, AfterTogglepauseBallsLeaveTheTubeUnchanged) {
    t.callMany(6);
    t.tube.togglepause();
    EXPECT_TRUE(t.queue().isBallGenerationPaused);
    // These balls are dropped before anything moves, so no slot changes, no exit starts and the
    // spare view stays hidden.
    t.callMany(3, 10);
    EXPECT_EQ(t.shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.view(i).CurrentBallPosition(), 5 - i);
        EXPECT_EQ(t.parameter(i), 5 - i);
    }
    EXPECT_EQ(t.view(5)._numberText->text(), "6");
}

TEST_F(BingoBallsTubeViewTest, ResumeSetsTheMatchSpeedNotOne) {
    engine.clock().setTimeScale(1.4f);
    t.tube.pausegeneration();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0);
    t.tube.unpausegeneration();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.4f);

    // The meter changes while the clock still runs at 1.4. Ending at 1.7 shows that Unpause reads
    // the meter when it resumes and does not restore the speed from before the pause.
    t.meter.TimeScaleinGame = 1.7f;
    t.queue().Pause();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0);
    t.queue().Unpause();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.7f);
}

TEST_F(BingoBallsTubeViewTest, PausedGameTimeFreezesTheCountdownAndTheMoves) {
    t.callMany(2);
    t.tube.pausegeneration();
    const engine::Vec2 before = t.view(0).object().get<engine::RectTransform>()->anchoredPosition();
    step(120);
    // No frame ran between the call and the pause, so view 1 is still exactly full; any game time
    // would have brought it below 1.
    EXPECT_FLOAT_EQ(t.view(1).FillAmountVariable(), 1);
    // View 0 had just been told to move to slot 1, so an unchanged position means the move itself
    // is held.
    EXPECT_EQ(t.view(0).object().get<engine::RectTransform>()->anchoredPosition(), before);
}

TEST_F(BingoBallsTubeViewTest, SubscribedOnceAndTheFirstLiveTubeIsTheInstance) {
    EXPECT_EQ(t.source.BingoBallGenerated().handlerCount(), 1);
    EXPECT_EQ(BingoBallsTubeView::instance.get(), &t.tube);

    engine::SceneObject& ui = matchscene::canvas(scene(), "Second");
    BingoBallsTubeView& second = buildBingoBallsTube(scene(), ui);
    // A later tube does not take over while the first one lives.
    EXPECT_EQ(BingoBallsTubeView::instance.get(), &t.tube);

    scene().destroy(t.tube.object());
    step();
    // The second tube is still alive, yet it does not inherit the place: the instance stays empty
    // until another tube is built.
    EXPECT_FALSE(BingoBallsTubeView::instance);
    BingoBallsTubeView& third = buildBingoBallsTube(scene(), ui);
    EXPECT_EQ(BingoBallsTubeView::instance.get(), &third);
    EXPECT_NE(&second, &third);
}

// Has no tube of its own, so that a test can build one with altered pictures.
class TubeBuildTest : public EngineTest {};

TEST_F(TubeBuildTest, LetterWithoutPictureShowsNoBall) {
    tubescene::Tube noO = tubescene::addTube(
        scene(), 1, [](BingoBallsTubeView& tube) { tube._oBallSprite = nullptr; });
    try {
        noO.call(BingoLetter::O, 70);
        FAIL() << "expected the missing picture";
    } catch (const std::invalid_argument& e) {
        // O was given a null picture, which is the view's argument error. In the queue's own tests
        // a letter that was never given a picture fails with a runtime error instead.
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'sprite')");
    }
    EXPECT_TRUE(noO.shown().empty());
    EXPECT_TRUE(noO.inView().empty());
    // The failed ball must not use up a view: the next one still gets view 0.
    noO.call(BingoLetter::B, 3);
    EXPECT_EQ(noO.shown(), std::vector<int>{0});
}

// How far a ball's disc reaches outside the tube's pill (its ends are half circles): 0 when it
// lies wholly inside.
float outsideThePill(const engine::Rect& ball, const engine::Rect& tube) {
    // The pill is the set of points within r of a centre line that stops r short of either end. In
    // a tube 1000 by 200 at the origin r is 100 and the line runs from x 100 to 900. A ball 150
    // wide centred at (950, 100) is 50 from the line, so it sticks out by 50 + 75 - 100 = 25. The
    // tube must be at least as wide as it is high, or the clamp gets its bounds in the wrong
    // order.
    const float r = tube.height / 2;
    const engine::Vec2 c = ball.center();
    const float x = std::clamp(c.x, tube.x + r, tube.x + tube.width - r);
    const float fromCore = std::hypot(c.x - x, c.y - (tube.y + r));
    return std::max(0.0f, fromCore + ball.width / 2 - r);
}

TEST_F(BingoBallsTubeViewTest, FullTubeLiesInsideTheTubeAndTheLeavingBallNeverPokesOut) {
    t.callMany(6);
    step(60);
    const engine::Rect tube = t.tube.object().get<engine::RectTransform>()->worldRect();
    for (int i = 0; i < 6; ++i) {
        const engine::Rect ball = t.view(i).object().get<engine::RectTransform>()->worldRect();
        EXPECT_EQ(outsideThePill(ball, tube), 0.0f) << "view " << i;
    }
    t.call(BingoLetter::B, 7);
    int frames = 0;
    float shrinking = ballOf(0).width;
    // The limit of 600 frames, 10 s, ends the loop if the view is never hidden; the assertion
    // after it then fails.
    while (!t.view(0).IsDisabled() && frames < 600) {
        step();
        ++frames;
        const engine::Rect leaving = ballOf(0);
        EXPECT_EQ(outsideThePill(leaving, tube), 0.0f) << "frame " << frames;
        // The width is compared with that of the frame before, so the ball may hold its size but
        // not grow again.
        EXPECT_LE(leaving.width, shrinking) << "frame " << frames;
        shrinking = leaving.width;
    }
    ASSERT_TRUE(t.view(0).IsDisabled());
    // It went on past the slot it left from, and had shrunk to nothing when it was hidden.
    EXPECT_GT(ballOf(0).center().x, ballOf(1).center().x);
    EXPECT_NEAR(ballOf(0).width, 0, 0.01);
}

}  // namespace
}  // namespace game
