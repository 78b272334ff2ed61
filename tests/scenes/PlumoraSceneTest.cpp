/*
 * Plays the whole match scene under a controlled clock and a scripted source of random values,
 * then checks what the player would see, from the first load to the summary. Each test loads the
 * scene, and those that need play under way run on to Go before they tap cells, fill the meter or
 * let time pass. Fixed draws must be set before the load, because building the scene already uses
 * some of them. The services reached through their static instances belong to the loaded scene, so
 * they are read only after it.
 */
#include "scenes/PlumoraScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/BingoCardView.h"
#include "core/BingoCardsCollection.h"
#include "core/ReadySteadyGoView.h"
#include "core/Tags.h"
#include "displays/BingoBallViewsQueue.h"
#include "displays/BingoBallsTubeView.h"
#include "displays/GeneratedNumbersManager.h"
#include "platform/engine/Camera.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/PlumoraScene.h"

namespace game {
namespace {

using engine::LogLevel;

class PlumoraSceneTest : public PlumoraMatchTest {
  protected:
    // Searches the scene on every call, so after a reload it gives the new match's board. The
    // result is used unchecked: a scene must be loaded first.
    GeneratedNumbersManager& board() {
        return *scene().findObjectOfType<GeneratedNumbersManager>();
    }
    // Presses where the player sees the object, through the pointer's hit test.
    bool tap(const engine::SceneObject& o) {
        return engine::click(scene(), o.get<engine::RectTransform>()->worldCenter());
    }
};

TEST_F(PlumoraSceneTest, BuildsEveryTaggedServiceWithoutAnError) {
    load();
    step(3);
    for (std::string_view tag :
         {Tags::BingoBallsSourceTag, Tags::CardsLayoutManagerTag, Tags::BingoCardsFactoryTag,
          Tags::DialogManagerTag, Tags::GeneratedNumberManagerTag, std::string_view("stack"),
          engine::Camera::kMainCameraTag}) {
        EXPECT_NE(scene().findWithTag(tag), nullptr) << tag;
    }
    EXPECT_NE(engine::Camera::main(scene()), nullptr);
    ASSERT_NE(scene().find("BingoBallsTubeView"), nullptr);
    // Stops the test here if an instance is missing, since the lines below dereference them.
    ASSERT_TRUE(powerups::instance && Scoremanager::instance && timereffect::instance &&
                BingoBallsTubeView::instance);
    EXPECT_EQ(powerups::instance->Backgrounds.size(), static_cast<size_t>(kMatchBackgroundCount));
    // Still the full time after three frames: the clock does not run before Go, so the time-out
    // test can count its 120 seconds from there.
    EXPECT_EQ(timereffect::instance->timeRemaining, 120);
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, StartSequenceRunsFromLoadToGoWithOneCard) {
    load();
    // The counts are running totals: going from 1 to 2 within 1.2 s means one more selection, and
    // the same 2 after Go means none followed.
    EXPECT_EQ(log.count(LogLevel::Info, "One Card"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 1);
    runFor(1.2);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 2);
    auto* countdown = scene().findObjectOfType<ReadySteadyGoView>();
    ASSERT_NE(countdown, nullptr);
    int gos = 0;
    // Subscribed before running to Go, or the one event would be missed.
    countdown->Go().subscribe(this, [&](IReadySteadyGoView&, const EventArgs&) { ++gos; });

    ASSERT_TRUE(runToGo());
    EXPECT_EQ(gos, 1);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 2);
    std::vector<BingoCardView*> cards;
    for (engine::SceneObject* root : scene().roots())
        root->getAllInChildren(cards);
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_TRUE(card()._bingoButton->interactable);
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, CardCountDialogIsNeverOnScreenWhenAFrameEnds) {
    load();
    // find() sees shown objects only: what it finds at a frame's end is what gets drawn.
    for (int frame = 0; frame < 120; ++frame) {
        step();
        ASSERT_EQ(scene().find("SelectCardsCountDialog"), nullptr) << "frame " << frame;
        ASSERT_EQ(scene().find("DialogSurface"), nullptr) << "frame " << frame;
    }
    // The loop would also pass if no dialog ever ran; the card proves that the choice was made
    // within those 120 frames.
    EXPECT_NE(scene().findObjectOfType<BingoCardView>(), nullptr) << "the one card was chosen";
}

TEST_F(PlumoraSceneTest, FirstMatchOnADeviceWaitsBehindTheTutorialUntilItsPlayButton) {
    load({}, true);
    step();
    const engine::SceneObject* play = scene().find("PlayButton");
    ASSERT_NE(play, nullptr);
    // Scaled time stands still, so the start sequence cannot advance however many frames run.
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_FALSE(runToGo(3)) << "frozen behind the tutorial";
    EXPECT_TRUE(tap(*play));
    step();
    EXPECT_EQ(scene().find("TutorialPanel"), nullptr);
    // Reaching Go also proves that the button set time moving again.
    EXPECT_TRUE(runToGo());
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, AFullMeterOffersItsPowerupOnTheBottomBarAndItsButtonTakesIt) {
    // The value falls in the top third of the range, which is kind 2, hence PowerupButton2 below.
    platform.setConstant(0.9f);  // every power-up a time bonus
    load();
    ASSERT_TRUE(runToGo());
    const float before = timereffect::instance->timeRemaining;
    powerups::instance->SetStamina(1);
    step();
    const engine::SceneObject* button = scene().find("PowerupButton2");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(tap(*button));
    step();
    EXPECT_EQ(scene().find("PowerupButton2"), nullptr);
    // The clock keeps running during the frames stepped here, so the gain is checked against a
    // little less than a round figure.
    EXPECT_GT(timereffect::instance->timeRemaining, before + 14);
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, ReloadedSceneStartsAFreshMatchOnItsOwnPieces) {
    load();
    ASSERT_TRUE(runToGo());
    // Long enough for calls at about 0.1 s and 3.1 s, so the first match has moved past B 1 and
    // leftovers from it would show below.
    runFor(4);
    engine.scenes().load(kPlumoraSceneName);  // the next match, in the same process
    ASSERT_TRUE(runToGo());
    runFor(0.2);
    // The default collection outlives a scene: a card left registered by the first match would
    // make this 2.
    EXPECT_EQ(BingoCardsCollection::Default().Count(), 1u);
    EXPECT_EQ(board().LastGeneratedNumber(), 1);  // its own caller, from B 1 again
    EXPECT_EQ(Scoremanager::instance->score(), 0);
    // Guards against an instance that still points at the first scene's clock.
    EXPECT_EQ(timereffect::instance.get(), scene().findObjectOfType<timereffect>());
    EXPECT_TRUE(tap(card().cellAt(0, 0)->object()));
    EXPECT_GT(Scoremanager::instance->score(), 0);
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, CalledBallsReachTheTubeAndTheBoard) {
    load();  // a stream of zeros calls B 1, B 2, B 3, ...
    ASSERT_TRUE(runToGo());
    // Calls come about 0.1 s after Go and then every 3 s: 0.1, 3.1 and so on to 18.1 make seven.
    // The last half second lets the oldest ball leave the queue.
    runFor(0.1 + 3 * 6 + 0.5);  // seven balls: the tube is full and one has left

    const BingoBallViewsQueue& queue = *BingoBallsTubeView::instance->_bingoBallViewsQueue;
    EXPECT_EQ(queue.BallsInView().size(), 6u);
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(board().CheckIfNumberWasGenerated(n)) << n;
    EXPECT_FALSE(board().CheckIfNumberWasGenerated(8));
    EXPECT_EQ(board().LastGeneratedNumber(), 7);
    expectNoErrors();
}

// The browser's test plays by the log alone: it must say where each number lies and every call.
TEST_F(PlumoraSceneTest, TheLogShowsTheCardRowByRowAndEveryBallCalled) {
    load();  // a stream of zeros: the card's rows are 1 16 31 46 61, 2 17 ...; balls B 1, B 2...
    ASSERT_TRUE(runToGo());
    // Ends at 6.3 s, after the calls at 0.1, 3.1 and 6.1 s and well before the fourth at 9.1 s.
    runFor(0.1 + 3 * 2 + 0.2);
    // The centre prints as a star, yet its column goes 31, 32, *, 34, 35: a number is drawn for
    // the centre too, so a card uses 25 values and not 24.
    EXPECT_EQ(log.count(LogLevel::Info,
                        "Card 1 16 31 46 61 / 2 17 32 47 62 / 3 18 * 48 63 / "
                        "4 19 34 49 64 / 5 20 35 50 65"),
              1);
    for (const char* ball : {"Ball B 1", "Ball B 2", "Ball B 3"})
        EXPECT_EQ(log.count(LogLevel::Info, ball), 1) << ball;
    EXPECT_FALSE(log.hasContaining(LogLevel::Info, "Ball B 4"));
}

TEST_F(PlumoraSceneTest, TappingACalledNumberMarksItAndScores) {
    load();
    ASSERT_TRUE(runToGo());
    // Past the first call at 0.1 s but before the second at 3.1 s, so B 1 is still the newest ball
    // and earns the bonus.
    runFor(0.2);  // B 1 has been called
    CardNumberView& cell = *card().cellAt(0, 0);
    ASSERT_EQ(cell.Number(), 1);

    EXPECT_TRUE(tap(cell.object()));
    EXPECT_TRUE(cell._marked);
    EXPECT_EQ(card().markedNumbersMap()[0][0], 1);
    // The score rises at the tap itself, before another frame; finalscore catches up only when the
    // pop-up lands, so the two are compared later.
    EXPECT_GT(Scoremanager::instance->score(), 100);  // the newest ball pays a bonus
    step();
    EXPECT_GT(scene().find("MeterFill")->get<engine::Image>()->fillAmount(), 0);  // the meter fills
    runFor(1.5);  // the pop-up has landed
    EXPECT_EQ(Scoremanager::instance->finalscore, Scoremanager::instance->score());
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, TheTopNumberCalledReadsAsCalledAndATapOnItIsAGoodMark) {
    // Always just below 1: the card's first row ends in O 75 and the first ball is O 75.
    platform.setConstant(0.99999994f);
    load();
    ASSERT_TRUE(runToGo());
    runFor(0.2);
    ASSERT_EQ(board().LastGeneratedNumber(), 75);
    // 75 is the last number on the board, the one that a range ending one short would leave out.
    EXPECT_TRUE(board().CheckIfNumberWasGenerated(75)) << "the board does not know 75 was called";
    CardNumberView& cell = *card().cellAt(0, 4);
    ASSERT_EQ(cell.Number(), 75);

    EXPECT_TRUE(tap(cell.object()));
    EXPECT_TRUE(cell._marked) << "a tap on a called 75 was taken as a wrong mark";
    EXPECT_EQ(card().markedNumbersMap()[0][4], 75);
    EXPECT_GT(Scoremanager::instance->score(), 100);  // the newest ball pays a bonus
    EXPECT_EQ(Scoremanager::instance->penalties, 0);
    expectNoErrors();
}

// The order of draws is fixed, and one extra draw would shift every later value. The totals
// checked are 20 kinds + 1 background = 21, + 25 for the card = 46, + 3 balls of two values = 52.
TEST_F(PlumoraSceneTest, StreamGoesToPowerupsThenTheCardThenTwoPerBall) {
    std::vector<float> stream;
    // The added 0.01 keeps each value off the border between two kinds: 1/3 + 0.01 is about 0.343,
    // and times 3 that is 1.03, so kind 1 whatever the rounding.
    for (int i = 0; i < 20; ++i)
        stream.push_back(static_cast<float>(i % 3) / 3 + 0.01f);  // kinds 0, 1, 2, 0, ...
    // 0.6 times 4 backgrounds is 2.4, which gives index 2.
    stream.push_back(0.6f);                                       // background 2 of 4
    stream.insert(stream.end(), 25, 0.0f);   // the card: rows 1 16 31 46 61, 2 17 ...
    // Called numbers do not come again, so the same high value gives the highest one left each
    // time.
    stream.insert(stream.end(), 6, 0.999f);  // balls O 75, O 74, O 73
    platform.setStream(stream);

    load();
    EXPECT_EQ(platform.valuesUsed(), 21u);
    std::vector<std::int32_t> kinds;
    for (int i = 0; i < 20; ++i)
        kinds.push_back(i % 3);
    EXPECT_EQ(powerups::instance->PowerupKinds(), kinds);
    EXPECT_EQ(powerups::instance->BackgroundIndex(), 2);
    EXPECT_EQ(powerups::instance->Background->sprite, matchBackgrounds()[2]);

    runFor(1.2);
    EXPECT_EQ(platform.valuesUsed(), 46u);
    EXPECT_EQ(card().numbersOnCard()[0], (std::array<std::int32_t, 5>{1, 16, 31, 46, 61}));

    ASSERT_TRUE(runToGo());
    runFor(0.1 + 3 * 2 + 0.2);
    EXPECT_EQ(platform.valuesUsed(), 52u);
    EXPECT_EQ(board().LastGeneratedNumber(), 73);
    // All 52 values are used by now; this shows that nothing asked for one more.
    EXPECT_FALSE(platform.ranOut());
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, TimeOutShowsTheSummaryAndItsContinueReturnsOnce) {
    int returns = 0;
    load({.onReturnToPlatform = [&] { ++returns; }});
    ASSERT_TRUE(runToGo());
    // Stops half a second short of the end, and the next run goes half a second past it, so the
    // message is pinned to within a second.
    runFor(120 - 0.5);
    EXPECT_FALSE(log.has(LogLevel::Info, "Time has run out!"));
    runFor(1);
    EXPECT_TRUE(log.has(LogLevel::Info, "Time has run out!"));
    runFor(2);
    EXPECT_EQ(scene().find("ScoreSummary"), nullptr);  // the time-up banner still plays
    // The banner takes about 2.8 s from 120 s: at 122.5 s the summary is still hidden, at 123.1 s
    // it is up.
    runFor(0.6);
    engine::SceneObject* summary = scene().find("ScoreSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(returns, 0);

    engine::Button* button = summary->getInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    runFor(7);  // the tally has run and the button has come in
    EXPECT_TRUE(tap(button->object()));
    EXPECT_EQ(returns, 1);
    // The 45 s wait starts when the tally ends, so these 46 s carry the test past the moment when
    // the summary would return by itself.
    runFor(46);  // the summary's own wait has passed: still one hand-back
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(engine.quitRequested());
    expectNoErrors();
}

TEST_F(PlumoraSceneTest, WithoutAHookTheSummaryReturnsToThePlatformByItself) {
    // Only the match time is shortened; with no return hook given, the hand-back goes to the
    // platform and is counted there.
    load({.matchTime_s = 2});
    ASSERT_TRUE(runToGo());
    // The clock, the time-up banner (about 2.8 s), the tally (about 6.8 s) and the 45 s wait.
    runFor(2 + 2.8 + 6.8 + 44);
    // The parts add up to 56.6 s. The checks stand at 55.6 s and 57.6 s, a second either side of
    // the return.
    EXPECT_EQ(platform.count("returnToPlatform"), 0);
    runFor(2);
    EXPECT_EQ(platform.count("returnToPlatform"), 1);
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(PlumoraSceneTest, FullCardEndingHeapsItsBallsInTheStack) {
    load();
    ASSERT_TRUE(runToGo());
    // Starts the ending directly, without marking all the cells first.
    card().completeanim();
    runFor(1.5);
    engine::SceneObject& stack = *scene().findWithTag("stack");
    std::vector<engine::Rigidbody2D*> balls;
    stack.getAllInChildren(balls);
    EXPECT_EQ(balls.size(), 99u);
    const engine::Rect area = stack.get<engine::RectTransform>()->worldRect();
    int inside = 0;
    // Counts a ball by its centre, so one that only pokes over the edge is still inside.
    for (engine::Rigidbody2D* ball : balls)
        inside += area.contains(ball->object().position().xy()) ? 1 : 0;
    // Physics may throw a few out: up to 8 of the 99 can lie outside.
    EXPECT_GT(inside, 90);  // a heap, not a spill off the screen
    expectNoErrors();
}

}  // namespace
}  // namespace game
