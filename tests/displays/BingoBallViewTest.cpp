#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "displays/BingoBallView.h"
#include "support/EngineFixture.h"
#include "support/TubeScene.h"

namespace game {
namespace {

// 5/16 s frames make every step of a 5 s countdown exactly 1/16, so the halfway and the end
// land on exact values.
constexpr double kExactFrame_s = 5.0 / 16;

class BingoBallViewTest : public EngineTest {
  protected:
    tubescene::Tube t = tubescene::addTube(scene());
    BingoBallView& ball = t.view(0);

    float imageFill() const { return t.imageFill(0); }
};

TEST_F(BingoBallViewTest, CountdownIsHalfAtHalfTimeAndFullAgainWhenItRunsOut) {
    t.call(BingoLetter::B, 7);  // shown between frames
    step(8, kExactFrame_s);     // 2.5 s
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 0.5f);
    EXPECT_FLOAT_EQ(imageFill(), 0.5f);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 0.5f);

    step(7, kExactFrame_s);
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 1.0f / 16);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 1.0f / 16);

    step(1, kExactFrame_s);  // 5 s: exactly 0, and the picture shows full
    EXPECT_EQ(ball.FillAmountVariable(), 0);
    EXPECT_FLOAT_EQ(imageFill(), 1);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 1.0f / 16);  // 0 is never handed on

    step(4, kExactFrame_s);  // and stays so
    EXPECT_EQ(ball.FillAmountVariable(), 0);
    EXPECT_FLOAT_EQ(imageFill(), 1);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 1.0f / 16);
}

TEST_F(BingoBallViewTest, AtSixtyFramesASecondTheCountdownDrainsLinearlyAndSnapsBackAfterFive) {
    t.call(BingoLetter::B, 7);
    step(150);
    EXPECT_NEAR(ball.FillAmountVariable(), 0.5f, 1e-4);
    EXPECT_NEAR(t.meter.lastballstamina, 0.5f, 1e-4);
    step(148);
    EXPECT_NEAR(imageFill(), 2.0f / 300, 1e-4);
    step(3);  // past 5 s
    EXPECT_EQ(ball.FillAmountVariable(), 0);
    EXPECT_FLOAT_EQ(imageFill(), 1);
}

TEST_F(BingoBallViewTest, CountdownCountsGameTime) {
    engine.clock().setTimeScale(2);
    t.call(BingoLetter::B, 7);
    step(4, kExactFrame_s);  // 1.25 s of real time is 2.5 s of game time
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 0.5f);
}

TEST_F(BingoBallViewTest, NewBallStartsFullWithoutTouchingTheMeterUntilItDrains) {
    t.meter.lastballstamina = 0.3f;
    t.call(BingoLetter::B, 7);
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 1);
    engine.clock().setTimeScale(0);
    step();  // no game time: still exactly full, and 1 is never handed on
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 1);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 0.3f);
}

TEST_F(BingoBallViewTest, ReusedViewRestartsItsCountdownAndTexts) {
    t.callMany(7);
    runFor(3.0);  // view 0 has left and drained to its end
    ASSERT_TRUE(ball.IsDisabled());
    t.call(BingoLetter::I, 17);
    ASSERT_EQ(t.inView().back(), "BingoBallView_0");
    EXPECT_FLOAT_EQ(ball.FillAmountVariable(), 1);
    EXPECT_EQ(ball._letterText->text(), "I");
    EXPECT_EQ(ball._numberText->text(), "17");
    EXPECT_EQ(ball.object().get<engine::Image>()->sprite, t.tube._iBallSprite);
}

TEST_F(BingoBallViewTest, OverlappingCountdownsEachWriteTheMeterInPoolOrder) {
    t.call(BingoLetter::B, 1);
    step(8, kExactFrame_s);  // the first at 0.5
    t.call(BingoLetter::B, 2);
    step(1, kExactFrame_s);
    // Both ran; the later view in the scene's order wrote last.
    EXPECT_FLOAT_EQ(t.view(0).FillAmountVariable(), 7.0f / 16);
    EXPECT_FLOAT_EQ(t.view(1).FillAmountVariable(), 15.0f / 16);
    EXPECT_FLOAT_EQ(t.meter.lastballstamina, 15.0f / 16);
}

TEST_F(BingoBallViewTest, MissingBallOrPictureIsAnArgumentError) {
    try {
        ball.ApplyBingoBallModel(std::nullopt);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'ball')");
    }
    try {
        ball.ApplyBallSprite(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'sprite')");
    }
}

TEST_F(BingoBallViewTest, MoveAddsOneSlotAndDisappearKeepsTheSlot) {
    t.call(BingoLetter::B, 7);
    ball.MoveToNextPosition();
    ball.MoveToNextPosition();
    EXPECT_EQ(ball.CurrentBallPosition(), 2);
    EXPECT_EQ(t.parameter(0), 2);
    ball.Disappear();
    EXPECT_EQ(ball.CurrentBallPosition(), 2);
    EXPECT_EQ(t.parameter(0), BingoBallAnimator::kExitState);
}

TEST_F(BingoBallViewTest, CountdownOfNoLengthHasRunOutAtOnce) {
    ball.fillDuration = 0;
    t.call(BingoLetter::B, 7);
    engine.clock().setTimeScale(0);  // even with no time passing
    step();
    EXPECT_EQ(ball.FillAmountVariable(), 0);
    EXPECT_FLOAT_EQ(imageFill(), 1);
}

}  // namespace
}  // namespace game
