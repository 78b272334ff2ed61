/*
 * Exercises the queue that puts called balls into pooled views, moves the older ones along and
 * sends the oldest out. The tests enqueue balls directly and run no frames between, so a leaving
 * view is still shown when the next ball needs one. Pausing balls and pausing game time are
 * separate things here: the first drops new balls, the second sets the clock's time scale to 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "displays/BingoBallView.h"
#include "displays/BingoBallViewsQueue.h"
#include "scenes/BallTemplates.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/TubeScene.h"

namespace game {
namespace {

class BingoBallViewsQueueTest : public EngineTest {
  protected:
    powerups& meter = tubescene::addPowerups(scene(), 1.2f);
    engine::SceneObject& ui = matchscene::canvas(scene(), "Canvas");
    engine::SceneObject& parent = matchscene::rect(scene(), "Tube", ui, {0, 300}, {1000, 200});

    // Only B gets a picture here, so a test that enqueues another letter must set its picture
    // first or expect an error.
    BingoBallViewsQueue make(std::int32_t count) {
        BingoBallViewsQueue queue(parent, bingoBallViewTemplate(), count, {-400, 10, 0});
        queue.SetBBallSprite(bingoBallSprite(BingoLetter::B));
        return queue;
    }
};

// The queue keeps one view fewer than the pool in view; the spare is the next ball's.
class QueueSizeTest : public BingoBallViewsQueueTest,
                      public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(QueueSizeTest, KeepsPoolSizeMinusOneInViewAndTheSpareTakesTheNextBall) {
    const std::int32_t count = GetParam();
    BingoBallViewsQueue queue = make(count);
    EXPECT_EQ(queue.MaxBallsInQueue(), count - 1);
    for (int n = 1; n < count; ++n)
        queue.Enqueue(BingoLetter::B, n);
    ASSERT_EQ(static_cast<std::int32_t>(queue.BallsInView().size()), count - 1);

    // With a pool of 3, balls 1 and 2 hold views 0 and 1. Ball 3 sends view 0 out, but that view
    // is still shown while it leaves, so the new ball gets view 2, the last one.
    queue.Enqueue(BingoLetter::B, count);
    const auto& views = queue.Pool().Views();
    EXPECT_EQ(
        views[0]->Animator().GetInteger(BingoBallView::MoveToNextPositionAnimationParameterName),
        BingoBallAnimator::kExitState);
    EXPECT_EQ(queue.BallsInView().back(), views[static_cast<std::size_t>(count - 1)]);
    // One ball left and one came in, so the size has not changed.
    EXPECT_EQ(static_cast<std::int32_t>(queue.BallsInView().size()), count - 1);
}
INSTANTIATE_TEST_SUITE_P(PoolSizes, QueueSizeTest, ::testing::Values(2, 3, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Pool" + std::to_string(info.param);
                         });

TEST_F(BingoBallViewsQueueTest, NewBallsAppearAtTheGivenPosition) {
    BingoBallViewsQueue queue = make(7);
    queue.Enqueue(BingoLetter::B, 4);
    const BingoBallView& view = *queue.BallsInView().front();
    EXPECT_EQ(view.object().get<engine::RectTransform>()->anchoredPosition(),
              (engine::Vec2{-400, 10}));
}

TEST_F(BingoBallViewsQueueTest, SettingALetterPictureAgainReplacesIt) {
    BingoBallViewsQueue queue = make(7);
    const engine::SpriteRef other = bingoBallSprite(BingoLetter::O);
    queue.SetBBallSprite(other);
    queue.Enqueue(BingoLetter::B, 4);
    EXPECT_EQ(queue.BallsInView().front()->allbackground->sprite, other);
}

TEST_F(BingoBallViewsQueueTest, LetterNeverGivenAPictureIsNotShown) {
    BingoBallViewsQueue queue = make(7);
    // The failed ball must neither join the queue nor leave its view shown, or the pool would lose
    // a view.
    EXPECT_THROW(queue.Enqueue(BingoLetter::G, 50), std::runtime_error);
    EXPECT_TRUE(queue.BallsInView().empty());
    EXPECT_TRUE(queue.Pool().Views()[0]->IsDisabled());
}

TEST_F(BingoBallViewsQueueTest, ToggleBallGenerationStopsShowingBallsForGood) {
    BingoBallViewsQueue queue = make(7);
    queue.Enqueue(BingoLetter::B, 1);
    queue.ToggleBallGeneration();
    // The second call shows that this is no on/off switch: the pause stays set, ball 2 is dropped,
    // and ball 1 stays in slot 0 instead of moving to slot 1.
    queue.ToggleBallGeneration();
    queue.Enqueue(BingoLetter::B, 2);
    EXPECT_TRUE(queue.isBallGenerationPaused);
    EXPECT_EQ(queue.BallsInView().size(), 1u);
    EXPECT_EQ(queue.BallsInView().front()->CurrentBallPosition(), 0);
}

TEST_F(BingoBallViewsQueueTest, UnpauseResumesAtTheMatchSpeed) {
    BingoBallViewsQueue queue = make(7);
    queue.Pause();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0);
    // The clock takes its speed from the meter, so a match running faster than 1 does not drop
    // back to normal speed.
    queue.Unpause();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), meter.TimeScaleinGame);
}

}  // namespace
}  // namespace game
