/*
 * Drives the match clock through a scene built for each test and checks its display, warnings,
 * final countdown and endings. The timer is set through its public fields and stepped frame by
 * frame, then judged by the label text, picture states, log lines and the one-shot clips the
 * engine recorded. Two time bases run through the tests: the remaining time follows real time,
 * while some animations follow game time, so many cases change the time scale to tell them apart.
 * The last group adds a tube, a caller and cards, to see what each ending does to the rest of the
 * match.
 */
#include "scoring/timereffect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "card/BingoCardView.h"
#include "core/BingoCardsCollection.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/CardTemplates.h"
#include "support/EngineFixture.h"
#include "support/StartScene.h"
#include "support/TubeScene.h"

namespace game {
namespace {

using engine::LogLevel;

class TimerTest : public EngineTest {
  protected:
    // Declared before the timer reference, which points into it: members are built in this order.
    startscene::Clock clock = startscene::addClock(scene());
    timereffect& timer = clock.timer;

    // Starts the clock at `time_s`; its start step has run on return.
    void startAt(float time_s, bool running) {
        timer.timeRemaining = time_s;
        timer.timerIsRunning = running;
        // This frame already counts when the clock runs, so after startAt(100, true) the clock
        // holds 100 less one frame. The expectations below subtract kFrame_s for that reason.
        step();
    }
    // What the time bonus does to the clock.
    void addTimeBonus() {
        timer.timeRemaining += 15;
        // Without this call the time would rise but the countdown would keep its old state; the
        // bonus test below relies on it to see "10 sec" logged a second time.
        timer.RearmFinalCountdown();
    }
    // Steps frame by frame; the real time of each countdown tick.
    std::vector<double> runNotingTicks(double seconds) {
        std::vector<double> ticks;
        int seen = startscene::oneShotCount(engine, "countdown");
        // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole
        // number does not lose a frame.
        const int frames = static_cast<int>(seconds / kFrame_s + 0.5);
        for (int i = 0; i < frames; ++i) {
            step();
            const int now = startscene::oneShotCount(engine, "countdown");
            // Records one time for each new tick. Ticks played before the call are not counted,
            // because seen starts at the current total.
            for (; seen < now; ++seen)
                ticks.push_back(engine.clock().unscaledTime());
        }
        return ticks;
    }
    int ticks() { return startscene::oneShotCount(engine, "countdown"); }
};

struct DisplayCase {
    float time_s;
    const char* text;
};

TEST(TimerDisplay, MinutesAndSecondsFromAMinuteUpWholeSecondsBelowNeverNegative) {
    // From a minute up the text is mm:ss, so 605.5 gives 10 minutes and 5 seconds. Below that the
    // fraction is cut, not rounded: 59.9 reads "59". Negative values all read "0".
    const DisplayCase cases[] = {{6000, "100:00"}, {605.5f, "10:05"}, {120, "02:00"},
                                 {75.3f, "01:15"}, {60, "01:00"},     {59.9f, "59"},
                                 {9.99f, "9"},     {0.4f, "0"},       {0, "0"},
                                 {-0.01f, "0"},    {-3.5f, "0"}};
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(timereffect::FormatTime(c.time_s), c.text) << c.time_s;
    }
}

TEST_F(TimerTest, RunningClockReadsTwoMinutesThenOneFiftyNineForTheNextSecond) {
    startAt(120, true);
    EXPECT_EQ(clock.text.text(), "02:00");
    // Each frame shows the value from before its own count.
    step(30);
    // The start step showed 120. The 30th frame after it shows 120 - 30/60 = 119.5, which is cut
    // to 1:59.
    EXPECT_EQ(clock.text.text(), "01:59");
    // With the start step this makes 60 frames, one full second. The last one shows about 119.02
    // and then counts down to 119.
    step(29);
    EXPECT_EQ(clock.text.text(), "01:59");
    EXPECT_NEAR(timer.timeRemaining, 119.0f, 1e-3);

    timer.timeRemaining = 59.9f;
    step();
    EXPECT_EQ(clock.text.text(), "59");
}

TEST_F(TimerTest, ClockCountsRealTimeAtEveryGameSpeedAndOnlyWhileRunning) {
    engine.clock().setTimeScale(1.7f);
    startAt(100, true);
    runFor(2.0);
    // 100 less the start frame and two real seconds. Counting game time would have taken 3.4 s off
    // instead.
    EXPECT_NEAR(timer.timeRemaining, 98.0f - kFrame_s, 1e-3);
    engine.clock().setTimeScale(0);  // a power-up holds the game: the clock still counts
    runFor(1.0);
    EXPECT_NEAR(timer.timeRemaining, 97.0f - kFrame_s, 1e-3);
    timer.pause();
    runFor(1.0);
    EXPECT_NEAR(timer.timeRemaining, 97.0f - kFrame_s, 1e-3);
    timer.Unpause();
    runFor(1.0);
    EXPECT_NEAR(timer.timeRemaining, 96.0f - kFrame_s, 1e-3);
}

TEST_F(TimerTest, ClockKeepsUpWithTheWallClockThroughAStall) {
    startAt(100, true);
    // A dragged window or a slow device: one frame of two seconds, then one of ten.
    step(1, 2.0);
    // The whole two seconds come off in one frame. A clock fed by the capped game delta would lose
    // only a fraction of them.
    EXPECT_NEAR(timer.timeRemaining, 98.0f - kFrame_s, 1e-3);
    step(1, 10.0);
    EXPECT_NEAR(timer.timeRemaining, 88.0f - kFrame_s, 1e-3);
    // Game time still never jumps more than a third of a second.
    EXPECT_NEAR(engine.clock().deltaTime(), engine::Clock::kMaxDelta_s, 1e-6);
}

struct WarningCase {
    float time_s;
    const char* line;
    const char* clip;  // null: no clip of its own
    // A pointer to member names which picture of the timer the case checks, so that one test body
    // serves all three warnings.
    engine::Ref<engine::Image> timereffect::*picture;
};

// GoogleTest finds this overload by argument type and prints it for a failing case in place of the
// raw bytes of the struct.
void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.line << " at " << c.time_s << " s";
}

class TimerWarningTest : public TimerTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(TimerWarningTest, WarningFiresOnceWhileTheClockIsPaused) {
    const WarningCase& c = GetParam();
    // The warnings depend on the remaining time alone, so a single frame with the clock stopped is
    // enough to fire one.
    startAt(c.time_s, false);  // a free daub holds the clock
    EXPECT_EQ(log.count(LogLevel::Info, c.line), 1);
    EXPECT_FLOAT_EQ(timer.timeRemaining, c.time_s);
    if (c.clip != nullptr) {
        // Compares the full list of one-shots, so an extra clip fails the test as well as a
        // missing one.
        EXPECT_EQ(startscene::oneShots(engine), std::vector<std::string>{c.clip});
    }
    EXPECT_TRUE(((timer).*(c.picture))->object().activeSelf());

    timer.Unpause();
    runFor(0.4);  // still inside the window
    timer.pause();
    runFor(3);
    // Still one line after many more frames, both running and held: a warning that has fired does
    // not fire again.
    EXPECT_EQ(log.count(LogLevel::Info, c.line), 1);
    if (c.clip != nullptr) {
        EXPECT_EQ(startscene::oneShotCount(engine, c.clip), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, TimerWarningTest,
    ::testing::Values(WarningCase{59.8f, "HalfTime", "oneminaudio", &timereffect::onemin},
                      WarningCase{29.8f, "30 sec", "threesec", &timereffect::thirtysec},
                      WarningCase{10.8f, "10 sec", nullptr, &timereffect::countdownobject}),
    [](const ::testing::TestParamInfo<WarningCase>& info) {
        // Test names may hold only letters, digits and underscores, so 59.8 becomes "598tenths"
        // without its decimal point.
        return std::to_string(static_cast<int>(info.param.time_s * 10)) + "tenths";
    });

TEST_F(TimerTest, NoWarningOutsideItsHalfSecondWindow) {
    // These values lie exactly on the edges of the three windows: 59.5 to 60, 29.5 to 30 and 10.5
    // to 11. None may fire, so both ends are exclusive.
    for (float t : {60.0f, 59.5f, 30.0f, 29.5f, 11.0f, 10.5f}) {
        timer.timeRemaining = t;
        step();
    }
    EXPECT_FALSE(timer.timeshown);
    EXPECT_FALSE(timer.timeshown2);
    EXPECT_FALSE(timer.timeshown3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TimerTest, WarningPictureHoldsHalfARealSecondBetweenPopAndShrink) {
    engine.clock().setTimeScale(2);  // pop and shrink take half as long, the hold does not
    startAt(59.8f, false);
    engine::Image& picture = *timer.onemin;
    runFor(0.55);
    EXPECT_FLOAT_EQ(picture.object().localScale().x, 1);
    // Brings the total to about 0.95 s of real time. At double speed a half-second hold on game
    // time would have lasted only a quarter of a second.
    runFor(0.4);  // a hold on game time would already be shrinking it
    EXPECT_FLOAT_EQ(picture.object().localScale().x, 1);
    EXPECT_FLOAT_EQ(picture.color.a, 1);
    runFor(0.35);
    // About 1.3 s in, the shrink is under way. The alpha is already zero while the object is still
    // active; it is switched off only once the scale has reached zero.
    EXPECT_LT(picture.object().localScale().x, 1);
    EXPECT_FLOAT_EQ(picture.color.a, 0);
    EXPECT_TRUE(picture.object().activeSelf());
    runFor(0.3);
    EXPECT_FLOAT_EQ(picture.object().localScale().x, 0);
    EXPECT_FALSE(picture.object().activeSelf());
    EXPECT_FLOAT_EQ(picture.color.a, 0);  // not restored
}

TEST_F(TimerTest, ColourLeftAloneFromAMinuteUpThenWarningThenDangerAndBackAfterABonus) {
    // A copy taken before the first frame, so it keeps the colour the scene gave the label.
    const engine::Color scene = clock.text.color;
    startAt(60.2f, true);
    EXPECT_EQ(clock.text.color, scene);
    runFor(0.4);
    EXPECT_EQ(clock.text.color, timer.waringncolor);
    // Jumps straight below 30 s. The colour is chosen from the current value on each frame, not
    // from crossing a threshold.
    timer.timeRemaining = 29.9f;
    step();
    EXPECT_EQ(clock.text.color, timer.dangercolor);

    timer.timeRemaining = 25;
    // 25 + 15 = 40 s, which lies between 30 and 60, so the colour must go back from danger to
    // warning.
    addTimeBonus();
    step();
    EXPECT_EQ(clock.text.color, timer.waringncolor);
    timer.timeRemaining = 70;  // over a minute after a bonus: the warning colour stays
    step();
    EXPECT_EQ(clock.text.color, timer.waringncolor);
}

TEST_F(TimerTest, BonusAtTwentyFiveDoesNotRepeatTheThirtySecondWarningButRunsTheCountdown) {
    startAt(30.2f, true);
    // 30.2 runs down to about 29.2 and passes through the 29.5 to 30 window once.
    runFor(1);
    ASSERT_EQ(log.count(LogLevel::Info, "30 sec"), 1);
    timer.timeRemaining = 25;
    addTimeBonus();
    EXPECT_FLOAT_EQ(timer.timeRemaining, 40);
    runFor(29.05);  // through 30 again, down to about 10.9
    EXPECT_EQ(log.count(LogLevel::Info, "30 sec"), 1);
    EXPECT_EQ(startscene::oneShotCount(engine, "threesec"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "10 sec"), 1);
    // The countdown began just under 11 s and ticks in the middle of each step, near 10.5 and 9.5.
    // At about 9.9 only the first has sounded.
    runFor(1);
    EXPECT_EQ(ticks(), 1);
}

class TimerCountdownSpeedTest : public TimerTest, public ::testing::WithParamInterface<float> {};

// Steps start about 0.1 s in, so ticks fall near 0.6, 1.6, 2.6 and 3.6 s. The fifth would come at
// 4.6, just past the 4.5 s that are watched.
TEST_P(TimerCountdownSpeedTest, EachCountdownStepLastsOneRealSecondTickingAtItsMiddle) {
    engine.clock().setTimeScale(GetParam());
    startAt(11.1f, true);
    const std::vector<double> ticks = runNotingTicks(4.5);
    // The watched span has ended by now, so going back its length gives the time it began, just
    // after the start frame.
    const double started_s = engine.clock().unscaledTime() - 4.5;
    ASSERT_EQ(ticks.size(), 4u);
    // The countdown starts on the first frame under 11 s, about 0.1 s in.
    EXPECT_NEAR(ticks[0] - started_s, 0.1 + 0.5, 3 * kFrame_s);
    for (size_t i = 1; i < ticks.size(); ++i) {
        // Ticks are noted at frame ends, so the gap between two of them may be off by one frame.
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0, kFrame_s + 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, TimerCountdownSpeedTest,
                         ::testing::Values(1.0f, 1.2f, 1.4f, 1.7f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 10));
                         });

TEST_F(TimerTest, CountdownShowsItsPicturesInOrderThenReportsComplete) {
    // Cuts the list to three pictures so that the countdown ends about 3.1 s in, within the four
    // seconds the loop runs.
    timer.countdownImages.resize(3);
    startAt(11.1f, true);
    std::vector<const engine::Sprite*> shown;
    for (int i = 0; i < 4 * 60; ++i) {
        step();
        const engine::Sprite* now = timer.countdownobject->sprite.get();
        // Stores a sprite only when it differs from the last one, so 240 frames reduce to the
        // order of the pictures. One shown again out of turn would add an entry.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    const std::vector<const engine::Sprite*> expected = {timer.countdownImages[0].get(),
                                                         timer.countdownImages[1].get(),
                                                         timer.countdownImages[2].get()};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ticks(), 3);
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 1);
    // One past the last picture: the index has moved on after each of the three steps.
    EXPECT_EQ(timer.currentImageIndex, 3);
}

TEST_F(TimerTest, BonusDuringTheCountdownStopsItAtItsNextStepAndItRunsAgainAtElevenSeconds) {
    startAt(11.1f, true);
    runFor(6.1);  // about 5 s left, six ticks in
    ASSERT_NEAR(timer.timeRemaining, 5, 0.05);
    // Ticks came near 0.6, 1.6 and so on up to 5.6 s, so this is six.
    const int before = ticks();
    addTimeBonus();  // 20 s
    runFor(8.5);     // down to about 11.5: only the step in progress finishes
    EXPECT_LE(ticks() - before, 1);
    const int stopped = ticks();
    while (timer.timeRemaining > 10.2f)
        step();  // under 11 again: the countdown starts over
    // One line from the first run and one from the run that started again under 11 s.
    EXPECT_EQ(log.count(LogLevel::Info, "10 sec"), 2);
    // Each picture shows with its second: the step in flight when the bonus came is not
    // counted into the new run, which starts from the first picture.
    EXPECT_EQ(timer.countdownobject->sprite, timer.countdownImages[0]);
    while (timer.timeRemaining > 9.4f)
        step();
    EXPECT_GE(ticks() - stopped, 1);
    // At 9.4 s left the new run is 1.6 s old and so in its second step. At 2.2 s it is 8.8 s old,
    // which gives index 8 below.
    EXPECT_EQ(timer.countdownobject->sprite, timer.countdownImages[1]);
    while (timer.timeRemaining > 2.2f)
        step();
    EXPECT_EQ(timer.countdownobject->sprite, timer.countdownImages[8]);
}

TEST_F(TimerTest, StepEndingWhileTheClockIsHeldEndsTheCountdownForGood) {
    startAt(11.1f, true);
    runFor(1.2);
    const int before = ticks();
    // Only the clock stops here; the time scale stays at 1. The step in progress can therefore
    // finish, finds the clock held and ends the run. The next test freezes game time as well, and
    // there the step waits.
    timer.pause();  // a free daub opens, before the game time stops
    runFor(2);
    timer.Unpause();
    runFor(3);
    EXPECT_LE(ticks() - before, 1);  // only the step in progress
    const int after = ticks();
    runFor(2);
    EXPECT_EQ(ticks(), after);
}

TEST_F(TimerTest, StepInProgressWaitsWhileTheGameIsFrozenAndGoesOnAfter) {
    startAt(11.1f, true);
    // The second step began about 1.1 s in, and its tick is due near 1.6 s.
    runFor(1.3);  // a step has just started
    const int before = ticks();
    timer.pause();  // the settings panel: clock held and game time stopped
    engine.clock().setTimeScale(0);
    runFor(3);
    EXPECT_EQ(ticks(), before);
    engine.clock().setTimeScale(1);
    timer.Unpause();
    // Takes the unfrozen time from 1.3 to 3.35 s, past the ticks near 1.6 and 2.6 but short of the
    // one near 3.6.
    runFor(2.05);
    EXPECT_EQ(ticks(), before + 2);
}

TEST_F(TimerTest, TimeOutStopsAtExactlyZeroShowingZeroAndTheSummaryAbout2Point8SecondsLater) {
    startAt(0.3f, true);
    // Minus one means not seen yet; each time is stored once, on the first frame that shows its
    // event.
    double timeOut_s = -1, summary_s = -1;
    for (int i = 0; i < 5 * 60 && summary_s < 0; ++i) {
        step();
        EXPECT_EQ(clock.text.text().find('-'), std::string::npos) << clock.text.text();
        if (timeOut_s < 0 && log.has(LogLevel::Info, "Time has run out!")) {
            timeOut_s = engine.clock().unscaledTime();
            // Compared exactly on purpose: the last frame may take off more than is left, and the
            // remainder must still end at zero.
            EXPECT_EQ(timer.timeRemaining, 0.0f);
            EXPECT_FALSE(timer.timerIsRunning);
            EXPECT_TRUE(timer.timerimage->object().activeSelf());
            // Starting at 0.3 s skips all warning windows, so this is the only clip played.
            EXPECT_EQ(startscene::oneShots(engine), std::vector<std::string>{"timeup"});
        }
        if (summary_s < 0 && clock.summary.activeSelf()) summary_s = engine.clock().unscaledTime();
    }
    ASSERT_GT(timeOut_s, 0);
    ASSERT_GT(summary_s, 0);
    EXPECT_NEAR(summary_s - timeOut_s, 2.8, 3 * kFrame_s);
    EXPECT_EQ(clock.text.text(), "0");
    EXPECT_EQ(timer.timeRemaining, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Info, "Time has run out!"), 1);
}

TEST_F(TimerTest, SummaryStopsTheClockForGood) {
    startAt(80, true);
    timer.endgame();
    EXPECT_TRUE(clock.summary.activeSelf());
    EXPECT_FALSE(timer.timerIsRunning);
    runFor(1);
    // Only the start frame was counted; the second that ran after endgame took nothing off.
    EXPECT_FLOAT_EQ(timer.timeRemaining, 80 - static_cast<float>(kFrame_s));
}

TEST_F(TimerTest, ShowscorePopsTheTrophyThenShowsTheSummaryTwoSecondsLater) {
    startAt(80, true);
    const double start_s = engine.clock().unscaledTime();
    timer.showscore();
    engine::Image& trophy = *timer.wintrophy;
    EXPECT_TRUE(trophy.object().activeSelf());
    double summary_s = -1;
    for (int i = 0; i < 3 * 60 && summary_s < 0; ++i) {
        step();
        if (clock.summary.activeSelf()) summary_s = engine.clock().unscaledTime();
    }
    ASSERT_GT(summary_s, 0);
    // Three frames of slack, since the summary is noticed only at the end of the frame that shows
    // it.
    EXPECT_NEAR(summary_s - start_s, 2.0, 3 * kFrame_s);
    EXPECT_FALSE(trophy.object().activeSelf());
}

TEST_F(TimerTest, FirstLiveTimerStaysTheInstanceUntilDestroyed) {
    EXPECT_EQ(timereffect::instance.get(), &timer);
    startscene::addClock(scene());  // a second clock while the first lives
    EXPECT_EQ(timereffect::instance.get(), &timer);
    scene().destroy(timer.object());
    // The destruction needs a frame to take effect. After it the fixture's timer reference must
    // not be used.
    step();
    startscene::Clock third = startscene::addClock(scene());
    // The second clock did not inherit the place; the first one created after the old instance was
    // gone takes it.
    EXPECT_EQ(timereffect::instance.get(), &third.timer);
}

// The three endings with the match around the clock: a card, the tube and the caller.
class TimerEndingTest : public TimerTest {
  protected:
    // The default collection is shared between tests, so cards left by one would be counted as
    // part of the next match. Clearing on both sides keeps each test on its own.
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }

    tubescene::Tube tube = tubescene::addTube(scene());
    engine::SceneObject& ui = matchscene::canvas(scene(), "CardCanvas");

    // The card template carries the canvas group that time-out switches off.
    BingoCardView& addCard() {
        return *scene().instantiate(BingoCardTemplate(), &ui).get<BingoCardView>();
    }
    bool tubePaused() const { return tube.queue().isBallGenerationPaused; }
    bool callerStopped() const { return !tube.source.object().activeSelf(); }
};

TEST_F(TimerEndingTest, TimeOutPausesTheTubeStopsTheCallerAndEndsTheCardsInput) {
    BingoCardView& card = addCard();
    startAt(0.1f, true);
    // The clock reaches zero within the first 0.1 s, and the rest leaves time for the ending to
    // act.
    runFor(0.2);
    EXPECT_TRUE(tubePaused());
    EXPECT_TRUE(callerStopped());
    EXPECT_FALSE(card.object().get<engine::CanvasGroup>()->interactable);
}

TEST_F(TimerEndingTest, EndgameShowsTheSummaryAtOnceAndLeavesTheCardsInput) {
    BingoCardView& card = addCard();
    startAt(80, true);
    timer.endgame();
    EXPECT_TRUE(clock.summary.activeSelf());
    EXPECT_TRUE(tubePaused());
    EXPECT_TRUE(callerStopped());
    // Unlike a time-out, endgame does not touch the canvas group, so the card stays interactable.
    EXPECT_TRUE(card.object().get<engine::CanvasGroup>()->interactable);
}

TEST_F(TimerEndingTest, ShowscoreLeavesTubeAndCallerToTheCardsOwnEnding) {
    addCard();
    startAt(80, true);
    timer.showscore();
    // Just past the two seconds the trophy takes before the summary.
    runFor(2.2);
    EXPECT_TRUE(clock.summary.activeSelf());
    EXPECT_FALSE(tubePaused());
    EXPECT_FALSE(callerStopped());
}

// With an empty collection there is no card to act on, and the ending must still run to its last
// step.
TEST_F(TimerEndingTest, EndingsWithNoCardInTheSceneStillReachTheSummary) {
    startAt(80, true);
    timer.endgame();
    EXPECT_TRUE(clock.summary.activeSelf());
    EXPECT_TRUE(callerStopped());
}

}  // namespace
}  // namespace game
