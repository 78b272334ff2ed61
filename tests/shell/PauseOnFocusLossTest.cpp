// Losing the window's focus pauses a running match behind its settings panel, power-up
// countdowns included; a match that stands still with nothing counting (the tutorial), or has
// ended, is left exactly as it is.
#include "shell/PauseOnFocusLoss.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/bots/MatchBot.h"
#include "card/BingoCardView.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "shell/SettingsPamel.h"
#include "support/CaseName.h"
#include "support/PlumoraScene.h"
#include "support/ShellScene.h"

namespace game {
namespace {

class PauseOnFocusLossTest : public PlumoraMatchTest {
  public:  // open to the case table
    using PlumoraMatchTest::runToGo;

  protected:
    engine::SceneObject& panel() {
        return *scene().find("SettingsCanvas")->findChild("SettingsPanel");
    }
    void loseFocus() {
        engine.input().focus(false);
        step();
    }
};

TEST_F(PauseOnFocusLossTest, ARunningMatchPausesAtOnceAndStaysPausedWhenFocusComesBack) {
    load();
    ASSERT_TRUE(runToGo());
    runFor(1);
    loseFocus();
    // Paused on the frame the focus went, before the panel has grown.
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
    // Read while paused, so the five seconds that follow must leave it exactly equal; after SAVE
    // it has to fall below this value.
    const float left = timereffect::instance->timeRemaining;
    runFor(5);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(timereffect::instance->timeRemaining, left);
    engine.input().focus(true);
    runFor(2);
    EXPECT_TRUE(panel().activeSelf()) << "the player resumes, not the focus";
    EXPECT_EQ(engine.clock().timeScale(), 0);
    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    runFor(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    EXPECT_LT(timereffect::instance->timeRemaining, left);
    expectNoErrors();
}

TEST_F(PauseOnFocusLossTest, FocusLostWhileThePanelClosesOpensItAgainPaused) {
    load();
    ASSERT_TRUE(runToGo());
    ASSERT_TRUE(shellscene::tap(engine, "SettingsButton"));
    runFor(1);
    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    step(3);  // closing: the match runs again
    ASSERT_EQ(engine.clock().timeScale(), 1);
    // The panel is still closing while the match already runs at scale 1. The loss must turn the
    // closing round, or the panel would end up shut over a paused match.
    loseFocus();
    runFor(2);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0);
    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    runFor(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    expectNoErrors();
}

struct StillCase {
    const char* name;
    float stream;     // the scripted stream's constant: which power-up each full meter offers
    bool firstMatch;  // the tutorial holds the start
    // Brings the loaded match to its standstill; it takes the fixture so that each case can drive
    // the engine itself.
    std::function<void(PauseOnFocusLossTest&)> reach;
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class StandingStillTest : public PauseOnFocusLossTest,
                          public ::testing::WithParamInterface<StillCase> {};

TEST_P(StandingStillTest, AMatchAtTimeScaleZeroWithNothingCountingIsLeftAsItIs) {
    const StillCase& c = GetParam();
    platform.setConstant(c.stream);
    load({}, c.firstMatch);
    c.reach(*this);
    ASSERT_EQ(engine.clock().timeScale(), 0) << "the case must stand still";
    const bool timer = timereffect::instance->timerIsRunning;
    loseFocus();
    runFor(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_EQ(timereffect::instance->timerIsRunning, timer);
    expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Pauses, StandingStillTest,
                         ::testing::Values(StillCase{"tutorial", 0.9f, true,
                                                     [](PauseOnFocusLossTest& t) { t.runFor(1); }}),
                         [](const auto& info) { return support::caseName(info.param.name); });

// Focus lost during a free daub or a ball pick, whose countdowns count: SettingsOverPowerupTest
// in SettingsPamelTest.cpp, beside the gear and P.

// Mended: focus lost as the first match loads paused it behind the settings, and the tutorial
// then opened over the panel; its LET'S PLAY set the game going under the still-open panel.
TEST_F(PauseOnFocusLossTest, TheTutorialOverAPanelOpenedFirstLeavesTheResumeToThePanel) {
    load({}, true);
    engine.input().focus(false);
    runFor(1);
    ASSERT_TRUE(panel().activeSelf());
    ASSERT_TRUE(powerups::instance->tutopanel->activeSelf());
    ASSERT_TRUE(shellscene::tap(engine, "PlayButton"));
    runFor(1);
    EXPECT_FALSE(powerups::instance->tutopanel->activeSelf());
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0) << "nothing runs behind the panel";
    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    runFor(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    expectNoErrors();
}

// The bot does as a player would: the tutorial on top first, then SAVE.
TEST_F(PauseOnFocusLossTest, TheBotClosesTheTutorialOverThePanelThenResumes) {
    load({}, true);
    auto& bot = scene().create({.name = "MatchBot"}).add<MatchBot>();
    bot.profile = *BotProfile::named("fast");
    engine.input().focus(false);
    runFor(4);
    EXPECT_FALSE(powerups::instance->tutopanel->activeSelf());
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    expectNoErrors();
}

TEST_F(PauseOnFocusLossTest, AnEndedMatchIsLeftToItsSummary) {
    load({.matchTime_s = 1});
    ASSERT_TRUE(runToGo());
    runFor(4);  // time-up and the summary
    // Confirms that the one-second match is over; without it a match still running would make the
    // later checks meaningless.
    ASSERT_TRUE(timereffect::instance->PlayOver());
    // Whatever scale the summary runs at is kept as the reference, so the test does not depend on
    // its value.
    const float scale = engine.clock().timeScale();
    loseFocus();
    runFor(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), scale);
}

TEST_F(PauseOnFocusLossTest, TheBotResumesAsAPlayerWouldWithSave) {
    load();
    ASSERT_TRUE(runToGo());
    auto& bot = scene().create({.name = "MatchBot"}).add<MatchBot>();
    bot.profile = *BotProfile::named("fast");
    step();
    loseFocus();
    // The pause holds on the frame of the loss even with a bot playing; the bot then has to press
    // SAVE to go on.
    EXPECT_EQ(engine.clock().timeScale(), 0);
    runFor(0.6);  // the panel grows, SAVE, the panel closes (later the bot takes power-ups)
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    expectNoErrors();
}

}  // namespace
}  // namespace game
