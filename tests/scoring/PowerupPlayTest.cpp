// The power-ups in play: the meter paying out, the three power-ups and their countdowns, the
// game speed after each, the first match's tutorial, and power-ups ending with play.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/PowerupScene.h"
#include "support/StartScene.h"

namespace game {
namespace {

using engine::LogLevel;

// Kinds from stream values: trunc(value × 3).
constexpr float kFree = 0.1f, kBonus = 0.5f, kTime = 0.9f;

class PowerupPlayTest : public EngineTest {
  protected:
    engine::ScriptedPlatform& platform = matchscene::platform(engine);

    // The 20 kinds as stream values, then the background and whatever draws after.
    void deal(std::vector<float> kinds) {
        kinds.resize(20, kinds.empty() ? kFree : kinds.back());
        kinds.push_back(0.0f);
        platform.setStream(kinds);
    }
    powerupscene::Built build(int gamesPlayed = 1) {
        return powerupscene::addPowerups(scene(), gamesPlayed);
    }
    startscene::Clock addClock(float time_s, bool running) {
        startscene::Clock clock = startscene::addClock(scene(), time_s);
        clock.timer.timerIsRunning = running;
        return clock;
    }
    static bool shown(const engine::SceneObject* o) {
        return o != nullptr && o->activeInHierarchy();
    }
    static std::vector<int> shownButtons(const powerupscene::Built& b) {
        std::vector<int> kinds;
        for (int k = 0; k < 3; ++k) {
            if (shown(b.pieces.buttons[static_cast<std::size_t>(k)])) kinds.push_back(k);
        }
        return kinds;
    }
    // Fills the meter to the top, as a mark reaching 1 does, and lets the next frame pay out.
    void fillMeter(powerups& p) {
        p.SetStamina(p.Stamina + 1.05f);
        step();
    }
    std::string countdownText(const engine::Label& label) { return label.text(); }
};

TEST_F(PowerupPlayTest, MeterReachingTheTopOffersTheNextPowerupAtTheNextFrameAndEmpties) {
    deal({kBonus, kTime});
    powerupscene::Built b = build();
    step();
    b.component.Stamina = 0.95f;
    b.component.SetStamina(b.component.Stamina + 0.1f);  // 1.05: a raise that reaches the top
    EXPECT_TRUE(shownButtons(b).empty());
    step();
    EXPECT_EQ(shownButtons(b), std::vector<int>{powerups::kBonusDaub});
    EXPECT_EQ(b.component.Stamina, 0) << "the excess over 1 is lost";
    EXPECT_EQ(b.component.currentindex, 1);
    step();
    EXPECT_EQ(b.component.powerup, powerups::kTimeBonus);

    // A button not taken before the meter fills again is replaced: that power-up is lost.
    fillMeter(b.component);
    EXPECT_EQ(shownButtons(b), std::vector<int>{powerups::kTimeBonus});
}

TEST_F(PowerupPlayTest, TwentiethTwentyFirstAndTwentySecondPowerupsAreAllTheLastKindDrawn) {
    std::vector<float> kinds(19, kFree);
    kinds.push_back(kTime);  // index 19
    deal(kinds);
    powerupscene::Built b = build();
    std::vector<int> offered;
    b.component.PowerupOffered.subscribe(&offered,
                                         [&offered](int kind) { offered.push_back(kind); });
    step();
    for (int i = 0; i < 22; ++i)
        fillMeter(b.component);
    ASSERT_EQ(offered.size(), 22u);
    EXPECT_EQ(offered[18], powerups::kFreeDaub);
    for (std::size_t i : {19u, 20u, 21u})
        EXPECT_EQ(offered[i], powerups::kTimeBonus) << "power-up " << i + 1;
    EXPECT_EQ(b.component.currentindex, 19);
}

TEST_F(PowerupPlayTest, FreeDaubWithNoMarkEndsTenRealSecondsLaterWithPlayResumedAndDisarmed) {
    deal({kFree});
    startscene::Clock clock = addClock(80, true);
    powerupscene::Built b = build();
    powerups& p = b.component;
    step();
    fillMeter(p);
    powerupscene::button(*b.pieces.buttons[0]).click();
    EXPECT_FALSE(clock.timer.timerIsRunning);
    EXPECT_TRUE(p.isfreedaub);
    EXPECT_TRUE(shownButtons(b).empty());
    runFor(0.2);  // the panel has faded in: the game stands still, the countdown runs
    EXPECT_TRUE(p.isCountingFreedaub);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_EQ(countdownText(b.pieces.freeDaubCountdown), "10");
    runFor(5.0);
    EXPECT_EQ(countdownText(b.pieces.freeDaubCountdown), "5");
    const float held = clock.timer.timeRemaining;

    runFor(5.0);  // ten real seconds after the countdown started
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 1);
    EXPECT_FALSE(p.isfreedaub) << "a free daub that ran out leaves nothing armed";
    EXPECT_TRUE(clock.timer.timerIsRunning);
    EXPECT_EQ(engine.clock().timeScale(), p.TimeScaleinGame);
    EXPECT_EQ(countdownText(b.pieces.freeDaubCountdown), "10");
    EXPECT_GT(clock.timer.timeRemaining, held - 0.2f) << "the clock was held the whole time";
    runFor(0.6);
    EXPECT_FALSE(shown(&b.pieces.freeDaubPanel.object()));
    EXPECT_FALSE(p.isCountingFreedaub);
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 1) << "its end runs once";
}

// A mark ends the free daub with its countdown part-way (it runs on while the panel fades): the
// next one still has its full ten real seconds.
TEST_F(PowerupPlayTest, AFreeDaubAfterOneEndedByAMarkCountsDownFromTenAgain) {
    deal({kFree});
    addClock(80, true);
    powerupscene::Built b = build();
    powerups& p = b.component;
    step();
    fillMeter(p);
    powerupscene::button(*b.pieces.buttons[0]).click();
    runFor(3.0);
    // What a cell taking the free mark does.
    p.isfreedaub = false;
    p.closefreedaub();
    runFor(1.0);
    ASSERT_FALSE(p.isCountingFreedaub);

    fillMeter(p);
    powerupscene::button(*b.pieces.buttons[0]).click();
    runFor(0.2);
    EXPECT_EQ(countdownText(b.pieces.freeDaubCountdown), "10");
    runFor(9.5);
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 0);
    EXPECT_TRUE(p.isfreedaub);
    runFor(0.6);
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 1);
    EXPECT_FALSE(p.isfreedaub);
}

TEST_F(PowerupPlayTest, TimeBonusAtFiveSecondsShowsTwentyAndTheFinalCountdownRunsAgainAtEleven) {
    deal({kTime});
    startscene::Clock clock = addClock(11.2f, true);
    powerupscene::Built b = build();
    while (clock.timer.timeRemaining > 5)
        step();
    ASSERT_EQ(log.count(LogLevel::Info, "10 sec"), 1);
    fillMeter(b.component);
    const float before = clock.timer.timeRemaining;
    powerupscene::button(*b.pieces.buttons[2]).click();
    EXPECT_FLOAT_EQ(clock.timer.timeRemaining, before + 15);
    step();
    EXPECT_EQ(clock.text.text(), "19");  // 5 + 15, less the frames since
    EXPECT_TRUE(clock.timer.timerIsRunning);
    EXPECT_TRUE(shown(&b.pieces.timeBonus.object()));

    // The picture pops in, holds, fades and shrinks, and is ready again two seconds on.
    runFor(2.2);
    EXPECT_FALSE(shown(&b.pieces.timeBonus.object()));
    EXPECT_EQ(b.pieces.timeBonus.object().localScale().x, 0);
    EXPECT_FLOAT_EQ(b.pieces.timeBonus.color.a, 1);

    while (clock.timer.timeRemaining > 10.6f)
        step();
    EXPECT_EQ(log.count(LogLevel::Info, "10 sec"), 2);
    EXPECT_EQ(clock.timer.countdownobject->sprite, clock.timer.countdownImages[0]);
}

TEST_F(PowerupPlayTest, AJumpToTheTopWinsOverAMeterTweenStillRunning) {
    deal({kBonus});
    powerupscene::Built b = build();
    step();
    b.component.TweenStamina(0.489f, 0.6f);  // an earlier mark's raise
    runFor(0.2);
    b.component.SetStamina(1.188f);  // a newest-ball mark that reaches the top
    runFor(0.6);
    EXPECT_EQ(shownButtons(b), std::vector<int>{powerups::kBonusDaub}) << "the power-up is earned";
    EXPECT_EQ(b.component.Stamina, 0) << "and the old tween does not bring the meter back";
}

TEST_F(PowerupPlayTest, PowerupsEndWithPlayAndClosingOneNeverRestartsTheClock) {
    deal({kFree, kBonus});
    startscene::Clock clock = addClock(0.5f, true);
    powerupscene::Built b = build();
    powerups& p = b.component;
    step();
    fillMeter(p);
    ASSERT_EQ(shownButtons(b), std::vector<int>{powerups::kFreeDaub});
    runFor(0.6);  // time-out
    EXPECT_TRUE(shownButtons(b).empty()) << "no button stays for the ending";

    // Taken during the time-up animation all the same (a press already on its way):
    p.freedaub();
    EXPECT_FALSE(p.isfreedaub);
    runFor(12);
    EXPECT_EQ(log.count(LogLevel::Info, "Time has run out!"), 1);
    EXPECT_FALSE(clock.timer.timerIsRunning);
    EXPECT_TRUE(clock.summary.activeSelf());
    fillMeter(p);
    EXPECT_TRUE(shownButtons(b).empty()) << "nothing is offered once play is over";
}

TEST_F(PowerupPlayTest, EndingThePlayClosesAnOpenFreeDaubWithoutStartingTheClock) {
    deal({kFree});
    startscene::Clock clock = addClock(80, true);
    powerupscene::Built b = build();
    step();
    fillMeter(b.component);
    b.component.freedaub();
    runFor(0.3);
    clock.timer.endgame();  // the player ends the match from the settings
    EXPECT_FALSE(b.component.isfreedaub);
    EXPECT_EQ(engine.clock().timeScale(), b.component.TimeScaleinGame);
    runFor(11);
    EXPECT_FALSE(clock.timer.timerIsRunning);
    EXPECT_EQ(log.count(LogLevel::Info, "Countdown complete!"), 0);
}

struct SpeedCase {
    const char* name;
    const char* difficult;
    float speed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class PowerupSpeedTest : public PowerupPlayTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PowerupSpeedTest, EveryPowerupClosingResumesAtTheMatchSpeed) {
    engine::MatchInfo match;
    match.gameParams["difficult"] = GetParam().difficult;
    platform.setMatch(match);
    deal({kFree, kBonus});
    startscene::Clock clock = addClock(80, true);
    powerupscene::Built b = build();
    step();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), GetParam().speed);

    fillMeter(b.component);
    b.component.freedaub();
    runFor(10.5);  // the free daub runs out
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), GetParam().speed) << "after the free daub";

    fillMeter(b.component);
    b.component.bonusdaub();  // no card: the countdown still runs and closes
    EXPECT_TRUE(log.has(LogLevel::Warning, "BingoCardView not found!"));
    runFor(0.2);
    engine.clock().setTimeScale(0);  // as the ball pick leaves it once its balls are in
    runFor(10.3);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), GetParam().speed) << "after the bonus daub";
    EXPECT_TRUE(clock.timer.timerIsRunning);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PowerupSpeedTest,
                         ::testing::Values(SpeedCase{"difficulty_0", "0", 1.0f},
                                           SpeedCase{"difficulty_2", "2", 1.4f},
                                           SpeedCase{"difficulty_3", "3", 1.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerupPlayTest, FirstMatchShowsTheTutorialFrozenUntilItsCloseControlSecondMatchDoesNot) {
    deal({kFree});
    powerupscene::Built first = build(0);
    step();
    EXPECT_EQ(engine.prefs().getInt("gameplayed", 0), 1);
    EXPECT_EQ(first.component.launchcount, 1);
    EXPECT_TRUE(shown(&first.pieces.tutorial));
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "super number is 0"), 20);
    runFor(3);
    EXPECT_EQ(engine.clock().timeScale(), 0) << "the game waits for the player";

    powerupscene::button(first.pieces.tutorial).click();
    EXPECT_FALSE(shown(&first.pieces.tutorial));
    EXPECT_EQ(engine.clock().timeScale(), first.component.TimeScaleinGame);

    // The next match on this device: the count goes on from the stored one.
    scene().destroy(first.component.object());
    step();
    deal({kFree});
    powerupscene::Built second = powerupscene::addPowerups(scene(), std::nullopt);
    step();
    EXPECT_EQ(engine.prefs().getInt("gameplayed", 0), 2);
    EXPECT_EQ(second.component.launchcount, 2);
    EXPECT_FALSE(shown(&second.pieces.tutorial));
    EXPECT_EQ(engine.clock().timeScale(), second.component.TimeScaleinGame);
}

}  // namespace
}  // namespace game
