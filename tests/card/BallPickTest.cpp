// The ball pick of the bonus daub: what is offered and drawn, where and when the balls appear, the
// pick itself, the hidden card, and the stream staying in step for the balls that follow.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "card/BingoCardView.h"
#include "card/bingoballscript.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/timereffect.h"
#include "support/CardScene.h"
#include "support/MatchScene.h"

namespace game {
namespace {

using engine::LogLevel;

// Holds one card in the claim scene and sets the match timer running, so that a test can see the
// offer stop it and the pick start it again. The base class builds the scene first, which is why
// the card can be added by a member initialiser.
class BallPickTest : public cardscene::ClaimSceneTest {
  protected:
    BingoCardView& card = addCard();

    BallPickTest() { clock.timer.timerIsRunning = true; }

    void leaveUnmarked(int count) { ClaimSceneTest::leaveUnmarked(card, count); }
    // Looks the balls up by tag on each call. The tests rely on the order being that of the offer,
    // ball i at place i. The pointers hold only while the offer is open, so ask again after a
    // pick.
    std::vector<engine::SceneObject*> balls() {
        return scene().findAllWithTag(bingoballscript::kTag);
    }
    static std::string numberOn(const engine::SceneObject& ball) {
        return ball.get<bingoballscript>()->numberText->text();
    }
    // Null when the number is not on the card. The columns have separate ranges of fifteen numbers
    // and no repeats within a column, so the first hit is the only one.
    CardNumberView* cellWith(int number) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (card.cellAt(row, column)->_number == number) return card.cellAt(row, column);
            }
        }
        return nullptr;
    }
    engine::CanvasGroup& cardGroup() { return *card.object().get<engine::CanvasGroup>(); }
};

struct OfferCase {
    const char* name;
    int unmarked;
    // Values taken from the random stream by the shuffle: one fewer than the unmarked cells, so a
    // lone cell costs none.
    std::size_t drawn;
    // Balls shown: the unmarked cells, but at most four.
    std::size_t offered;
};
// gtest finds this by argument-dependent lookup and prints the case's name on a failure instead of
// the struct's bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class BallPickOfferTest : public BallPickTest, public ::testing::WithParamInterface<OfferCase> {};

// The number of values drawn is part of the contract, since the balls called later come from the
// same stream. With 20 unmarked cells the shuffle draws 19 values although only four balls are
// shown, so stopping the shuffle after four places would change the following balls.
TEST_P(BallPickOfferTest, OffersUpToFourUnmarkedCellsDrawingOneValueFewerThanTheCells) {
    const OfferCase& c = GetParam();
    leaveUnmarked(c.unmarked);
    // Thirty values are more than the 19 of the largest case, so the count below is what the offer
    // wanted and not what the stream had left.
    platform.setStream(std::vector<float>(30, 0.5f));
    meter.bonusdaub();
    EXPECT_EQ(platform.valuesUsed(), c.drawn);
    EXPECT_EQ(balls().size(), c.offered);
    EXPECT_EQ(card.OfferedNumbers().size(), c.offered);
    for (std::int32_t number : card.OfferedNumbers()) {
        ASSERT_NE(cellWith(number), nullptr);
        EXPECT_FALSE(cellWith(number)->_marked) << "only unmarked cells are offered";
    }
    // Ball i sits at place i.
    const engine::Ref<engine::RectTransform> places[] = {
        card.targetPosition1, card.targetPosition2, card.targetPosition3, card.targetPosition4};
    std::vector<engine::SceneObject*> shown = balls();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->position(), places[i]->object().position()) << "ball " << i;
        EXPECT_EQ(numberOn(*shown[i]), std::to_string(card.OfferedNumbers()[i]));
    }
    // While the offer is open the bingo button is hidden and the match clock stands still; both
    // come back when the bonus daub ends.
    EXPECT_FALSE(card._bingoButton->object().activeSelf());
    EXPECT_FALSE(clock.timer.timerIsRunning);
}

INSTANTIATE_TEST_SUITE_P(Cards, BallPickOfferTest,
                         ::testing::Values(OfferCase{"twenty_unmarked", 20, 19, 4},
                                           OfferCase{"two_unmarked", 2, 1, 2},
                                           OfferCase{"one_unmarked", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallPickTest, BallsPopInATenthApartAndTheGamePausesOnceTheLastIsIn) {
    leaveUnmarked(20);
    meter.bonusdaub();
    std::vector<engine::SceneObject*> shown = balls();
    ASSERT_EQ(shown.size(), 4u);
    runFor(0.05);
    // Ball i starts at i tenths of a second, so at 0.05 s only the first has begun to grow.
    EXPECT_GT(shown[0]->localScale().x, 0);
    EXPECT_EQ(shown[1]->localScale().x, 0);
    runFor(0.25);  // 0.3 s: the fourth starts now
    EXPECT_GT(shown[2]->localScale().x, 0);
    EXPECT_EQ(shown[3]->localScale().x, 0);
    // The game must still run here: the last ball has yet to pop in, and a pause now would leave
    // it at scale 0.
    EXPECT_NE(engine.clock().timeScale(), 0);
    // This brings the time to 0.52 s, just past the pause that falls half a second after the
    // offer.
    runFor(0.22);
    EXPECT_EQ(shown[3]->localScale().x, 1);
    EXPECT_EQ(engine.clock().timeScale(), 0);
}

// Reduced motion: each ball shows at full size from its start and fades in over 0.18 s instead;
// the game pauses on the same frame either way, half a second after the offer.
class BallPickMotionTest : public BallPickTest, public ::testing::WithParamInterface<bool> {};

// Steps frame by frame until the time scale reads 0, noting the scale and alpha of the last ball
// on the first frame it can be seen. Those two values tell the motions apart: growing at full
// alpha, or at full size while fading in.
TEST_P(BallPickMotionTest, TheGamePausesOnTheSameFrameAndReducedMotionFadesTheBallsIn) {
    const bool reduced = GetParam();
    engine.tweens().setMotionReduced(reduced);
    leaveUnmarked(20);
    const long offeredOn = frameNumber();
    meter.bonusdaub();
    std::vector<engine::SceneObject*> shown = balls();
    ASSERT_EQ(shown.size(), 4u);
    // A ball without a canvas group counts as fully opaque, so the same checks serve both motions.
    auto alpha = [](const engine::SceneObject& ball) {
        const engine::CanvasGroup* g = ball.get<engine::CanvasGroup>();
        return g != nullptr ? g->alpha : 1.0f;
    };
    long pausedAfter = -1;
    float firstScaleSeen = -1, firstAlphaSeen = -1;
    // The limit of 40 frames ends the loop if the pause never comes; pausedAfter then stays -1 and
    // the check below fails.
    for (int frame = 1; frame <= 40 && pausedAfter < 0; ++frame) {
        step();
        const engine::SceneObject& last = *shown[3];
        if (firstScaleSeen < 0 && last.localScale().x > 0) {
            firstScaleSeen = last.localScale().x;
            firstAlphaSeen = alpha(last);
        }
        if (engine.clock().timeScale() == 0) pausedAfter = frameNumber() - offeredOn;
    }
    // Thirty frames at 60 a second are the half second.
    EXPECT_EQ(pausedAfter, 30);
    for (const engine::SceneObject* ball : shown) {
        EXPECT_EQ(ball->localScale().x, 1);
        EXPECT_EQ(alpha(*ball), 1);
    }
    if (reduced) {
        EXPECT_EQ(firstScaleSeen, 1);
        // One frame is about 0.09 of a 0.18 s fade, so the ball must still be faint when first
        // seen.
        EXPECT_LT(firstAlphaSeen, 0.2f);
    } else {
        EXPECT_LT(firstScaleSeen, 0.99f);
        EXPECT_EQ(firstAlphaSeen, 1);
    }
    engine.tweens().setMotionReduced(false);
}

INSTANTIATE_TEST_SUITE_P(Motion, BallPickMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "reduced" : "full"; });

// A pick on any frame of the pop-in, the frame the last ball lands (the 30th) included: the
// landing's pause belongs to an offer still open, never to one the pick has just closed.
class BallPickDuringPopInTest : public BallPickTest, public ::testing::WithParamInterface<int> {};

// The pause falls on frame 30. With 29 steps before it the click competes with the landing itself;
// with fewer, the landing is still to come and must no longer pause; with 30 or more, the pause is
// already in force and the pick has to lift it.
TEST_P(BallPickDuringPopInTest, APickAsTheLastBallLandsLeavesTheGameRunning) {
    const int framesBeforePick = GetParam();
    leaveUnmarked(20);
    meter.bonusdaub();
    step(framesBeforePick);
    ASSERT_EQ(balls().size(), 4u);
    balls()[0]->get<engine::Button>()->click();  // taken at the next frame's start, as a tap is
    runFor(1);
    EXPECT_EQ(engine.clock().timeScale(), meter.TimeScaleinGame);
    EXPECT_TRUE(clock.timer.timerIsRunning);
    EXPECT_TRUE(balls().empty());
}

// Range leaves its end out, so the cases run from 26 to 32 steps, on both sides of the landing.
INSTANTIATE_TEST_SUITE_P(Frames, BallPickDuringPopInTest, ::testing::Range(26, 33),
                         [](const auto& info) { return "after" + std::to_string(info.param); });

TEST_F(BallPickTest, EveryCellMarkedOffersNothingAndEndsTheBonusDaubAtOnce) {
    leaveUnmarked(0);
    platform.setStream({});
    // Moves the time scale away from its start, so the later comparison with TimeScaleinGame shows
    // that closing the power-up writes the scale even though no ball was offered.
    engine.clock().setTimeScale(0.5f);
    meter.bonusdaub();
    EXPECT_TRUE(log.has(LogLevel::Warning, "Not enough undaubbed views for the superpower."));
    EXPECT_EQ(platform.valuesUsed(), 0u);
    EXPECT_TRUE(balls().empty());
    EXPECT_TRUE(card._bingoButton->object().activeSelf());
    EXPECT_TRUE(clock.timer.timerIsRunning) << "the power-up closed";
    EXPECT_EQ(engine.clock().timeScale(), meter.TimeScaleinGame);
    // The card is hidden only for an offer, so with nothing to offer it must stay fully visible.
    EXPECT_EQ(cardGroup().alpha, 1);
}

TEST_F(BallPickTest, PickingABallMarksItsCellForFiftyRaisesTheMeterAndEndsTheBonusDaub) {
    leaveUnmarked(3);
    score.manager.setScore(1000);
    meter.bonusdaub();
    runFor(0.6);
    ASSERT_EQ(engine.clock().timeScale(), 0);
    engine::SceneObject& ball = *balls()[1];
    // The ball carries only its number as text, so the cell it stands for is found through that
    // number.
    CardNumberView& cell = *cellWith(std::stoi(numberOn(ball)));
    std::optional<int> picked;
    card.BallPicked.subscribe(&picked, [&picked](int n) { picked = n; });

    // No frame runs between this click and the checks up to the next runFor, so the mark, the
    // points, the event, the clock and the card's return must all happen within the click.
    ball.get<engine::Button>()->click();
    EXPECT_TRUE(cell._marked);
    EXPECT_EQ(card.markedNumbersMap()[cell.VerticalIndex()][static_cast<int>(cell.ColumnLetter())],
              cell._number);
    EXPECT_EQ(score.manager.score(), 1050);
    // setScore does not feed this tally, so it holds just the 50 points of the pick while the
    // score shows 1000 + 50.
    EXPECT_EQ(score.manager.gamescore, 50);
    EXPECT_EQ(picked, cell._number);
    EXPECT_TRUE(clock.timer.timerIsRunning);
    EXPECT_EQ(engine.clock().timeScale(), meter.TimeScaleinGame);
    EXPECT_EQ(cardGroup().alpha, 1);
    EXPECT_TRUE(cardGroup().interactable);
    // Time runs again after the pick, which lets the balls leave and the meter's raise finish.
    runFor(0.7);
    EXPECT_TRUE(balls().empty());
    EXPECT_NEAR(meter.Stamina, 0.2f, 1e-5);
}

// The level and its picture are separate: TweenStamina sets Stamina to 0.9 at once and moves
// ShownStamina there over 0.6 s. The pause comes after 0.5 s, before the picture arrives, and a
// pick that added its 0.2 to the picture would lose the difference.
TEST_F(BallPickTest, APickCountsFromTheMetersLevelNotFromItsPictureFrozenOnItsWay) {
    leaveUnmarked(3);
    meter.TweenStamina(0.9f, 0.6f);  // a mark just before the bonus daub was taken
    meter.bonusdaub();
    runFor(0.6);
    ASSERT_EQ(engine.clock().timeScale(), 0);  // the picture stands where the pause caught it
    ASSERT_LT(meter.ShownStamina(), 0.9f);

    balls()[0]->get<engine::Button>()->click();

    // The sum of 1.1 is above a full meter. It can be read here because a full meter is emptied on
    // the next frame, and none has run since the click.
    EXPECT_FLOAT_EQ(meter.Stamina, 0.9f + 0.2f);
}

TEST_F(BallPickTest, AHiddenCardTakesNoTapsWhereNoBallIs) {
    leaveUnmarked(20);
    score.manager.setScore(1000);
    meter.SetStamina(0.5f);
    meter.bonusdaub();
    runFor(0.6);
    // The second row's middle cell lies between the offered balls; its number was never called.
    CardNumberView& hidden = *card.cellAt(1, 2);
    ASSERT_FALSE(hidden._marked);
    // A tap goes through the scene's own hit test, unlike click() on the button, so this covers
    // what the hidden card lets through. A tap that reached the cell would count as a wrong mark
    // and log OOOOPS.
    engine::click(scene(), hidden.object().get<engine::RectTransform>()->worldCenter());
    EXPECT_FALSE(log.has(LogLevel::Info, "OOOOPS"));
    EXPECT_EQ(score.manager.score(), 1000);
    EXPECT_EQ(meter.Stamina, 0.5f);
    EXPECT_EQ(balls().size(), 4u) << "the offer is still open";
}

// Time-out wins over a bonus daub that arrives late. The card must stay visible and the clock
// stopped, since an offer would hide the card and its end would start the clock again.
TEST_F(BallPickTest, NoBallIsOfferedOnceTimeIsUp) {
    leaveUnmarked(20);
    score.manager.setScore(1000);
    clock.timer.timeRemaining = 0.1f;
    runFor(0.3);  // time-out: the time-up animation runs
    ASSERT_TRUE(log.has(LogLevel::Info, "Time has run out!"));
    meter.bonusdaub();  // a press already on its way
    runFor(0.6);
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(cardGroup().alpha, 1);
    EXPECT_EQ(score.manager.score(), 1000);
    EXPECT_FALSE(clock.timer.timerIsRunning);
}

// A ball takes two stream values and the shuffle of three cells takes two more. The stream is
// therefore ball one, shuffle, ball two, and the second ball must match a reference run without
// the shuffle. Had the shuffle drawn one value more or fewer, ball two would be read from the
// wrong place.
TEST_F(BallPickTest, AShuffleBetweenTwoBallsKeepsTheNextBallWhereTheStreamPutsIt) {
    // The two balls as the stream deals them with nothing drawn between.
    const std::vector<float> ball1{0.1f, 0.2f}, ball2{0.55f, 0.65f};
    std::vector<BingoBall> expected;
    {
        // The reference has its own engine, and with it its own platform and stream, so its draws
        // do not touch the fixture's count. The scope ends it before the real run starts.
        engine::Engine reference;
        engine::HeadlessRunner runner{reference};
        std::vector<float> stream = ball1;
        stream.insert(stream.end(), ball2.begin(), ball2.end());
        matchscene::platform(reference).setStream(stream);
        BingoBallsSource& source = matchscene::addBallsSource(reference.scene());
        source.BingoBallGenerated().subscribe(
            &expected, [&expected](IBingoBallsSource&, const BingoBallGeneratedEventArgs& e) {
                expected.push_back(e.Ball());
            });
        source.RequestNextBingoBall();
        source.RequestNextBingoBall();
    }
    ASSERT_EQ(expected.size(), 2u);

    leaveUnmarked(3);  // the shuffle draws two values
    std::vector<float> stream = ball1;
    stream.insert(stream.end(), {0.9f, 0.3f});
    stream.insert(stream.end(), ball2.begin(), ball2.end());
    platform.setStream(stream);
    BingoBallsSource& source = matchscene::addBallsSource(scene());
    std::vector<BingoBall> called;
    source.BingoBallGenerated().subscribe(
        &called, [&called](IBingoBallsSource&, const BingoBallGeneratedEventArgs& e) {
            called.push_back(e.Ball());
        });
    source.RequestNextBingoBall();
    meter.bonusdaub();
    source.RequestNextBingoBall();
    ASSERT_EQ(called.size(), 2u);
    EXPECT_EQ(called[0].Number(), expected[0].Number());
    EXPECT_EQ(called[1].Number(), expected[1].Number());
    EXPECT_EQ(called[1].Letter(), expected[1].Letter());
    // Two for each ball and two for the shuffle, with none left over.
    EXPECT_EQ(platform.valuesUsed(), 6u);
}

// 46 is the first number of G, whose range is 46 to 60, so the fourth picture belongs to it. 0
// fits no letter: the number's text still changes, while letter and picture stay as 46 left them
// and a warning is logged.
TEST(BingoBallScript, NumberPicksItsLetterAndPictureOutOfRangeKeepsThem) {
    engine::CaptureLog log;
    engine::Engine engine;
    engine::SceneObject& o = engine.scene().create({.name = "Ball"});
    engine::Label& number = o.add<engine::Label>();
    engine::SceneObject& letterObject = engine.scene().create({.name = "Letter", .parent = &o});
    engine::Label& letter = letterObject.add<engine::Label>();
    engine::Image& picture = letterObject.add<engine::Image>();
    auto& script = o.add<bingoballscript>();
    script.numberText = number;
    script.letterText = letter;
    script.ballimage = picture;
    const auto pictures = matchscene::pictures(5, "ball");
    script.Bimage = pictures[0];
    script.Iimage = pictures[1];
    script.Nimage = pictures[2];
    script.Gimage = pictures[3];
    script.Oimage = pictures[4];
    EXPECT_EQ(o.localScale().x, 0) << "a new ball waits for its pop-in";

    script.SetNumberAndLetter(46);
    EXPECT_EQ(number.text(), "46");
    EXPECT_EQ(letter.text(), "G");
    EXPECT_EQ(picture.sprite, pictures[3]);
    script.SetNumberAndLetter(0);
    EXPECT_EQ(number.text(), "0");
    EXPECT_EQ(letter.text(), "G");
    EXPECT_EQ(picture.sprite, pictures[3]);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Number is outside the expected range."));
}

}  // namespace
}  // namespace game
