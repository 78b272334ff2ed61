// The in-match settings panel: the pause and its undoing, the save's order, the end-match
// button, the haptics toggle; and the menu's panel, which pauses nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "core/BingoCardsCollection.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Haptics.h"
#include "platform/services/ScriptedPlatform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/PlumoraScene.h"
#include "scenes/SettingsTemplates.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "shell/HapticPreference.h"
#include "shell/SettingsPamel.h"
#include "shell/SettingsPamel2.h"
#include "support/CaseName.h"
#include "support/MatchScene.h"
#include "support/PlumoraScene.h"
#include "support/ShellScene.h"

namespace game {
namespace {

using engine::LogLevel;

// Tests that need play call loadMatch() and then runToGo(). open() starts the opening, which takes
// 0.6 s before the pause holds, and that is why many of them run 0.7 s before they look at the
// paused state.
class SettingsPamelTest : public EngineTest {
  protected:
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }

    void loadMatch() {
        // A later match: the device's first one opens on its frozen tutorial.
        engine.prefs().setInt("gameplayed", 1);
        registerPlumoraScene(engine.scenes(), {.onReturnToPlatform = [this] { ++returns; }});
        engine.scenes().load(kPlumoraSceneName);
    }
    // Steps frame by frame, so the caller gets control on the very frame the match clock starts.
    // After limit_s (600 frames by default) it gives up with false; the instance is tested first
    // because there may be none yet.
    bool runToGo(double limit_s = 10) {
        for (double t = 0; t < limit_s; t += 1.0 / 60) {
            step();
            if (timereffect::instance && timereffect::instance->timerIsRunning) return true;
        }
        return false;
    }
    SettingsPamel& panel() { return *panelObject().get<SettingsPamel>(); }
    engine::SceneObject& panelObject() {
        return *scene().find("SettingsCanvas")->findChild("SettingsPanel");
    }
    void open() { panelObject().setActive(true); }
    engine::Haptics& haptics() { return *engine.services().haptics; }

    engine::ScriptedPlatform& platform = matchscene::platform(engine);
    int returns = 0;
};

TEST_F(SettingsPamelTest, TheGearOpensThePanelWhichPausesTheMatch) {
    loadMatch();
    ASSERT_TRUE(runToGo());
    ASSERT_TRUE(shellscene::tap(engine, "SettingsButton"));
    runFor(0.7);
    EXPECT_TRUE(panelObject().activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
    const float left = timereffect::instance->timeRemaining;
    runFor(5);
    EXPECT_EQ(timereffect::instance->timeRemaining, left);
}

TEST_F(SettingsPamelTest, OpeningAtSpeed14TakesARealFifthOfASecondPerStep) {
    loadMatch();
    ASSERT_TRUE(runToGo());
    // Both are set together: the clock's scale is the speed in force, and TimeScaleinGame is the
    // speed play goes back to after a power-up's pause.
    engine.clock().setTimeScale(1.4f);
    powerups::instance->TimeScaleinGame = 1.4f;
    open();
    step();  // the backdrop's tween: 0.28 s of game time, 0.2 s of real time
    const engine::SceneObject& card = *panel().settingsimage;
    const engine::SceneObject& buttons = *panel().playbutton;
    // With the step above, this makes 0.2 s of real time. At 1.4 that is 0.28 s of game time, so a
    // backdrop step of plain 0.2 game seconds would be over and the card already growing.
    runFor(0.2 - 1.0 / 60);
    EXPECT_EQ(card.localScale().x, 0) << "the card waits for the backdrop";
    runFor(0.2 + 1.0 / 60);
    EXPECT_FLOAT_EQ(card.localScale().x, 1);
    EXPECT_LT(buttons.localScale().x, 1);
    EXPECT_EQ(engine.clock().timeScale(), 1.4f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(buttons.localScale().x, 1);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
}

// Reduced motion: the card and the buttons show at full size and fade in (and out when closed)
// instead of scaling, and the pause comes on the same frame as with full motion.
class SettingsPamelMotionTest : public SettingsPamelTest,
                                public ::testing::WithParamInterface<bool> {
  protected:
    static float alpha(const engine::SceneObject& o) {
        const engine::CanvasGroup* g = o.get<engine::CanvasGroup>();
        return g != nullptr ? g->alpha : 1.0f;
    }
};

TEST_P(SettingsPamelMotionTest, TheCardFadesInsteadOfScalingAndPausesOnTheSameFrame) {
    const bool reduced = GetParam();
    loadMatch();
    ASSERT_TRUE(runToGo());
    engine.tweens().setMotionReduced(reduced);
    open();
    const long openedOn = frameNumber();
    const engine::SceneObject& card = *panel().settingsimage;
    long pausedAfter = -1;
    float cardScaleSeen = -1, cardAlphaSeen = -1;
    // The loop ends on the frame the scale reaches 0, so pausedAfter is the exact count; without a
    // pause it stays -1 and the check below fails.
    for (int frame = 0; frame < 60 && pausedAfter < 0; ++frame) {
        step();
        // Only the first frame on which the card shows is kept. Full motion is caught there with
        // the card still small, reduced motion with the card at full scale but nearly transparent.
        if (cardScaleSeen < 0 && card.localScale().x > 0) {
            cardScaleSeen = card.localScale().x;
            cardAlphaSeen = alpha(card);
        }
        if (engine.clock().timeScale() == 0) pausedAfter = frameNumber() - openedOn;
    }
    EXPECT_EQ(pausedAfter, 36);  // backdrop, card, buttons: 0.2 s each, one after the other
    EXPECT_EQ(card.localScale().x, 1);
    EXPECT_EQ(alpha(card), 1);
    EXPECT_EQ(cardScaleSeen < 1, !reduced);
    EXPECT_EQ(cardAlphaSeen < 0.2f, reduced);

    panel().closesettings();
    step(5);
    if (reduced) {
        EXPECT_EQ(card.localScale().x, 1);
        EXPECT_LT(alpha(card), 0.8f);
        EXPECT_GT(alpha(card), 0.2f);
    } else {
        EXPECT_LT(card.localScale().x, 1);
        EXPECT_EQ(alpha(card), 1);
    }
    runFor(1);
    // Both modes end with scale 0 and alpha 1, so the next opening starts from the same state
    // whichever mode it runs in.
    EXPECT_EQ(card.localScale().x, 0);
    EXPECT_EQ(alpha(card), 1) << "closed, its group is back where it was";
    engine.tweens().setMotionReduced(false);
}

INSTANTIATE_TEST_SUITE_P(Motion, SettingsPamelMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "reduced" : "full"; });

// Saving puts play back before the platform hears of the levels.
class LevelsWitness : public engine::ScriptedPlatform {
  public:
    // Set once the engine is built, because the engine takes over the services first.
    // setMusicVolume uses it without a null check, so it has to be set before a scene can send a
    // level.
    engine::Engine* engine = nullptr;
    float scaleSeen = -1;
    bool timerSeen = false;
    void setMusicVolume(float level) override {
        // Sampled before the level is passed on and overwritten by each call, so what is left
        // after the save is the state at the last call.
        scaleSeen = engine->clock().timeScale();
        timerSeen = timereffect::instance && timereffect::instance->timerIsRunning;
        ScriptedPlatform::setMusicVolume(level);
    }
};

TEST(SettingsPamelSaveTest, SaveRestoresSpeedAndClockBeforeTheLevelsReachThePlatform) {
    BingoCardsCollection::Default().ClearCollection();
    auto services = std::make_unique<engine::Services>(engine::Services::recording());
    auto witness = std::make_unique<LevelsWitness>();
    witness->setConstant(0);
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference stays good for as long as the engine holds the services.
    LevelsWitness& platform = *witness;
    services->platform = std::move(witness);
    engine::Engine engine({.services = std::move(services)});
    platform.engine = &engine;
    engine::HeadlessRunner runner(engine);
    engine.prefs().setInt("gameplayed", 1);  // a later match: no tutorial
    registerPlumoraScene(engine.scenes(), {.onReturnToPlatform = [] {}});
    engine.scenes().load(kPlumoraSceneName);
    for (int i = 0; i < 600 && !(timereffect::instance && timereffect::instance->timerIsRunning);
         ++i)
        runner.run(1);
    ASSERT_TRUE(timereffect::instance->timerIsRunning);
    engine.clock().setTimeScale(1.2f);
    powerups::instance->TimeScaleinGame = 1.2f;
    auto& panel =
        *engine.scene().find("SettingsCanvas")->findChild("SettingsPanel")->get<SettingsPamel>();
    panel.object().setActive(true);
    runner.run(60);
    ASSERT_EQ(engine.clock().timeScale(), 0);

    // Two different levels, neither of them the fallback of 1 used in the reads below, so swapped
    // sliders or a missing entry show up.
    panel.musicvolume->setValue(0.25f);
    panel.sfxvolume->setValue(0.75f);
    panel.savesettings();
    // Sending the levels before resuming would have recorded the 0 of the pause here.
    EXPECT_EQ(platform.scaleSeen, 1.2f);
    EXPECT_TRUE(platform.timerSeen);
    EXPECT_FLOAT_EQ(platform.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(platform.sfxVolume(), 0.75f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("music_volume", 1), 0.25f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("sfx_volume", 1), 0.75f);
    BingoCardsCollection::Default().ClearCollection();
}

class EndMatchSpeedTest : public SettingsPamelTest, public ::testing::WithParamInterface<float> {};

TEST_P(EndMatchSpeedTest, EndMatchLeadsToTheSummaryOnceHalfAGameSecondLater) {
    const float speed = GetParam();
    loadMatch();
    ASSERT_TRUE(runToGo());
    engine.clock().setTimeScale(speed);
    powerups::instance->TimeScaleinGame = speed;
    open();
    runFor(0.7);
    ASSERT_EQ(engine.clock().timeScale(), 0);
    panel().endgame();
    // The speed is back as soon as endgame() returns; the half second until the summary is game
    // time, which would not pass at scale 0.
    EXPECT_EQ(engine.clock().timeScale(), speed);
    // Half a game second is 0.5 s of real time at speed 1 and about 0.29 s at 1.7; the checks sit
    // two frames before and two frames after that moment. At 1.2 the wait is 0.42 s, longer than
    // the 0.4 s close, but at 1.4 it is 0.36 s, so there the panel may still be closing.
    const double realDelay_s = 0.5 / speed;
    runFor(realDelay_s - 2.0 / 60);
    EXPECT_FALSE(timereffect::instance->scoresummury->activeSelf());
    runFor(4.0 / 60);
    EXPECT_TRUE(timereffect::instance->scoresummury->activeSelf());
    // The close animation takes 0.4 s of real time: below 1.25 the panel is gone first.
    EXPECT_FALSE(panelObject().activeSelf() && speed < 1.25f);
    runFor(3);
    EXPECT_TRUE(timereffect::instance->scoresummury->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, EndMatchSpeedTest, ::testing::Values(1.0f, 1.2f, 1.4f, 1.7f),
                         [](const auto& info) {
                             // A test name cannot hold a dot, so the speed is given in tenths: 1.4
                             // becomes x14. Rounding keeps a product just under the whole number
                             // from losing one.
                             return "x" + std::to_string(std::lround(info.param * 10));
                         });

TEST_F(SettingsPamelTest, StoredHapticOffShowsOffThenTheToggleStoresOnAndTellsSubscribers) {
    engine.prefs().setInt("haptic", 0);
    loadMatch();
    step();
    open();
    step();
    EXPECT_TRUE(log.has(LogLevel::Info, "Haptic is 0"));
    EXPECT_FALSE(panel().isOn);
    EXPECT_FALSE(haptics().enabled());
    EXPECT_EQ(panel().haptic->sprite, panel().offSprite);

    bool raised = false, state = false;
    panel().OnToggleStateChanged.subscribe(this, [&](bool on) {
        raised = true;
        state = on;
    });
    // Off flips to on, and the same call has to store it, switch the haptics service, change the
    // sprite and raise the event. The -1 given to the read tells a missing entry from a stored
    // one.
    panel().Toggle();
    EXPECT_TRUE(raised && state);
    EXPECT_TRUE(log.has(LogLevel::Info, "Toggle is ON!"));
    EXPECT_EQ(engine.prefs().getInt("haptic", -1), 1);
    EXPECT_TRUE(haptics().enabled());
    EXPECT_EQ(panel().haptic->sprite, panel().onSprite);
}

TEST_F(SettingsPamelTest, AStrangeStoredHapticLeavesTheToggleAndTheSwitchAlone) {
    engine.prefs().setInt("haptic", 7);
    loadMatch();
    step();
    open();
    step();
    // 7 is neither off nor on: it is logged as found but changes neither the panel's flag nor the
    // service, which both stay on.
    EXPECT_TRUE(log.has(LogLevel::Info, "Haptic is 7"));
    EXPECT_TRUE(panel().isOn);
    EXPECT_TRUE(haptics().enabled());
}

// A player who turned haptics off must feel nothing, even before a panel has been shown.
TEST_F(SettingsPamelTest, TheStoredHapticChoiceHoldsFromTheStart) {
    engine.prefs().setInt("haptic", 0);
    loadMatch();
    step();
    EXPECT_FALSE(haptics().enabled());
    auto& recording = dynamic_cast<engine::RecordingHaptics&>(haptics());
    haptics().play({.name = "pop"});
    EXPECT_TRUE(recording.played().empty());
}

TEST_F(SettingsPamelTest, FirstOpeningShowsThePlatformsLevels) {
    // Three different numbers tell the sources apart: the sliders must show the platform's 0.3 and
    // 0.6, not the stored 0.9, and filling them must not write to the store.
    platform.setMusicVolume(0.3f);
    platform.setSfxVolume(0.6f);
    engine.prefs().setFloat("music_volume", 0.9f);
    loadMatch();
    step();
    open();
    step(2);
    EXPECT_FLOAT_EQ(panel().musicvolume->value(), 0.3f);
    EXPECT_FLOAT_EQ(panel().sfxvolume->value(), 0.6f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("music_volume", 1), 0.9f);
}

// Closing puts back what held when the panel paused, not "play on".
struct HeldState {
    const char* name;
    // The two values vary on their own: a power-up's pause has scale 0 with the timer flag true,
    // the start sequence has scale 1 with the flag false. Neither can be worked out from the
    // other, so both have to be put back.
    float timeScale;
    bool timerRunning;
};
void PrintTo(const HeldState& held, std::ostream* os) {
    *os << held.name;
}

class CloseRestoresTest : public SettingsPamelTest,
                          public ::testing::WithParamInterface<HeldState> {};

TEST_P(CloseRestoresTest, ClosingPutsBackTheClockAndTheTimeScaleThatHeld) {
    const HeldState held = GetParam();
    loadMatch();
    ASSERT_TRUE(runToGo());
    engine.clock().setTimeScale(held.timeScale);
    timereffect::instance->timerIsRunning = held.timerRunning;
    open();
    runFor(0.7);
    // Two of the cases already stand at scale 0, where the clock cannot show that the panel has
    // paused, so the panel itself is asked. It also shows that the opening gets to its end when no
    // game time passes.
    ASSERT_TRUE(panel().pausedByPanel());
    panel().closesettings();
    EXPECT_EQ(engine.clock().timeScale(), held.timeScale);
    EXPECT_EQ(timereffect::instance->timerIsRunning, held.timerRunning);
    // Looked at again once the 0.4 s close is over, in case a late step of the animation writes
    // over what was put back.
    runFor(1);
    EXPECT_EQ(engine.clock().timeScale(), held.timeScale);
    EXPECT_EQ(timereffect::instance->timerIsRunning, held.timerRunning);
}

INSTANTIATE_TEST_SUITE_P(Pauses, CloseRestoresTest,
                         ::testing::Values(HeldState{"PlayAtSpeed14", 1.4f, true},
                                           HeldState{"PowerUpPauseAtScale0", 0.0f, true},
                                           HeldState{"TutorialFrozenClockStopped", 0.0f, false},
                                           HeldState{"StartSequenceClockNotYetRunning", 1.0f,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPamelTest, OpenedAndClosedBeforeGoTheClockWaitsForTheFirstBall) {
    loadMatch();
    runFor(0.5);
    // The panel opens and closes during the start countdown, while this flag is still false;
    // putting back anything else would start the match clock before the first ball.
    ASSERT_FALSE(timereffect::instance->timerIsRunning);
    open();
    runFor(0.7);
    panel().closesettings();
    step();
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
    ASSERT_TRUE(runToGo());  // the countdown's Go still starts it
}

TEST_F(SettingsPamelTest, SavingClosesAndHidesThePanelWithTheClosedLook) {
    loadMatch();
    ASSERT_TRUE(runToGo());
    open();
    runFor(0.7);
    panel().savesettings();
    // Just over the 0.4 s the close takes. The panel has to be left at scale 0 and alpha 0, where
    // the next opening begins.
    runFor(0.45);
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_EQ(panel().settingsimage->localScale().x, 0);
    EXPECT_EQ(panel().settingspanel->color.a, 0);
}

// The panel opened over a free daub or a ball pick, by the gear, by P or by the window losing
// focus: nothing on the match's clocks moves while it is open, the power-up's countdown (real
// time) included, and closing resumes what ran when it opened.
struct PanelOpener {
    const char* name;
    std::function<void(engine::Engine&)> open;
};
void PrintTo(const PanelOpener& o, std::ostream* os) {
    *os << o.name;
}
const PanelOpener kGear{"gear", [](engine::Engine& e) { shellscene::tap(e, "SettingsButton"); }};
const PanelOpener kKeyP{"P key", [](engine::Engine& e) { e.input().keyDown(engine::Key::P); }};
const PanelOpener kFocusLost{"focus lost", [](engine::Engine& e) { e.input().focus(false); }};

// Each parameterised test runs for a pair: a power-up's pause and a way of opening the panel.
// PowerupPause holds pointers to members of powerups, so one test body can read whichever
// countdown and flag the case is about.
class SettingsOverPowerupTest
    : public PlumoraMatchTest,
      public ::testing::WithParamInterface<std::tuple<PowerupPause, PanelOpener>> {
  protected:
    engine::SceneObject& panelObject() {
        return *scene().find("SettingsCanvas")->findChild("SettingsPanel");
    }
    SettingsPamel& panel() { return *panelObject().get<SettingsPamel>(); }
    powerups& meter() { return *powerups::instance; }
    const PowerupPause& pause() { return std::get<0>(GetParam()); }
    float countdown() { return meter().*pause().countdown; }
    bool counting() { return meter().*pause().counting; }
};

TEST_P(SettingsOverPowerupTest, ThePowerUpsCountdownWaitsBehindThePanelAndGoesOnAfterSave) {
    ASSERT_TRUE(loadToPause(pause()));
    std::get<1>(GetParam()).open(engine);
    step(4);  // the game stands still: the opening's steps take no time
    ASSERT_TRUE(panel().pausedByPanel());
    const float held = countdown();
    const float left = timereffect::instance->timeRemaining;
    runFor(15);  // longer than any countdown
    EXPECT_TRUE(counting()) << "the power-up waits behind the panel";
    // The power-up counts in real time, so scale 0 alone does not stop it: it has to be held for
    // as long as the panel is open.
    EXPECT_EQ(countdown(), held);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
    EXPECT_EQ(timereffect::instance->timeRemaining, left);
    engine.input().focus(true);
    runFor(1);
    ASSERT_TRUE(panelObject().activeSelf()) << "the player resumes, not the focus";

    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    runFor(1);
    EXPECT_FALSE(panelObject().activeSelf());
    // Two pauses lie on top of each other. Closing the panel lifts only its own, so the scale
    // stays 0 while the countdown falls again; the ten seconds below let the power-up end the
    // other one.
    EXPECT_EQ(engine.clock().timeScale(), 0) << "the power-up goes on";
    EXPECT_LT(countdown(), held);
    runFor(10);  // it runs out: play resumes, never at the pause the panel found
    EXPECT_FALSE(counting());
    EXPECT_EQ(engine.clock().timeScale(), meter().TimeScaleinGame);
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    EXPECT_LT(timereffect::instance->timeRemaining, left);
    expectNoErrors();
}

TEST_P(SettingsOverPowerupTest, APowerUpEndingBehindThePanelStartsNothingAndSaveResumesPlay) {
    ASSERT_TRUE(loadToPause(pause()));
    std::get<1>(GetParam()).open(engine);
    runFor(1);
    ASSERT_TRUE(panel().pausedByPanel());
    (meter().*pause().close)();  // a way out no player has, should one ever open
    runFor(1);
    EXPECT_EQ(engine.clock().timeScale(), 0) << "nothing runs behind the panel";
    EXPECT_FALSE(timereffect::instance->timerIsRunning);
    ASSERT_TRUE(shellscene::tap(engine, "SaveButton"));
    runFor(1);
    // The panel found scale 0 when it opened. Putting that back after the power-up has ended would
    // freeze the match with nothing left to end the pause, so the scale has to go to the play
    // speed instead.
    EXPECT_EQ(engine.clock().timeScale(), meter().TimeScaleinGame) << "not the stale pause";
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Powerups, SettingsOverPowerupTest,
                         ::testing::Combine(::testing::Values(kFreeDaubPause, kBallPickPause),
                                            ::testing::Values(kGear, kKeyP, kFocusLost)),
                         [](const auto& info) {
                             // Names such as "P key" hold a space, which a GoogleTest name may
                             // not, so both parts go through caseName.
                             return support::caseName(std::get<0>(info.param).name) + "_" +
                                    support::caseName(std::get<1>(info.param).name);
                         });

// The gear pressed while the offered balls pop in: their landing pauses the game under the
// opening panel, which must still finish opening and hold the pick's countdown.
TEST_F(SettingsOverPowerupTest, ThePanelOpenedAsTheOfferedBallsLandStillOpensAndHoldsThePick) {
    // A TEST_F has no parameter, so pause() cannot be used here and the ball pick is named
    // directly.
    platform.setConstant(kBallPickPause.stream);
    load();
    ASSERT_TRUE(runToGo());
    takeOfferedPowerup();
    runFor(0.2);
    ASSERT_NE(engine.clock().timeScale(), 0) << "the balls are still popping in";
    ASSERT_TRUE(shellscene::tap(engine, "SettingsButton"));
    runFor(1);
    ASSERT_EQ(engine.clock().timeScale(), 0);
    // The landing sets the scale to 0 while the panel is partway open. Steps timed in game time
    // alone would stop there, with the buttons short of full size and the pick's countdown not
    // held.
    EXPECT_EQ(panel().playbutton->localScale().x, 1) << "the panel is fully open";
    EXPECT_TRUE(panel().pausedByPanel());
    const float held = meter().balldaubCountdown;
    runFor(12);
    EXPECT_TRUE(meter().isCountingBalldaub);
    EXPECT_EQ(meter().balldaubCountdown, held);
    expectNoErrors();
}

// SAVE during the panel's 0.6 s opening: the opening stops there, so no pause comes after the
// close began and the panel never stays behind shrunk, paused and out of reach.
class SaveWhileOpeningTest : public SettingsPamelTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveWhileOpeningTest, SaveDuringTheOpeningClosesWithoutPausing) {
    loadMatch();
    ASSERT_TRUE(runToGo());
    ASSERT_TRUE(shellscene::tap(engine, "SettingsButton"));
    // Each of the three stages lasts 12 frames, so 2, 12, 24 and 34 fall early in the first, at
    // the two changes of stage, and two frames before the pause at 36.
    step(GetParam());
    ASSERT_NE(engine.clock().timeScale(), 0) << "still opening";
    panel().savesettings();
    // Each frame is checked because a pause that came and went would be missed at the end. Sixty
    // frames outlast both what is left of the opening (34 at most) and the close (24).
    for (int frame = 0; frame < 60; ++frame) {
        step();
        ASSERT_EQ(engine.clock().timeScale(), 1) << "frame " << frame << " after SAVE";
    }
    EXPECT_FALSE(panelObject().activeSelf());
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    EXPECT_FALSE(panel().pausedByPanel());
}

// Frames after the gear's tap: the backdrop fading in, the card growing, the buttons growing.
INSTANTIATE_TEST_SUITE_P(OpeningFrames, SaveWhileOpeningTest, ::testing::Values(2, 12, 24, 34),
                         [](const auto& info) { return "frame" + std::to_string(info.param); });

TEST(SettingsPamel2Test, TheMenusPanelPausesNothingAndSaysCloseOnClosing) {
    engine::CaptureLog log;
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    engine.scenes().add("Menu", [](engine::Scene& s) { buildMenuSettings(s, nullptr); });
    engine.scenes().load("Menu");
    auto& panel =
        *engine.scene().find("SettingsCanvas")->findChild("SettingsPanel")->get<SettingsPamel2>();
    engine.clock().setTimeScale(1.4f);
    panel.object().setActive(true);
    // Plain 0.2 s steps of game time: 0.6 s of game time is 0.43 s of real time at 1.4.
    runner.run(static_cast<int>(std::ceil(0.6 / 1.4 * 60)) + 1);
    // The run lasted 27 frames: 0.6 / 1.4 * 60 is 25.7, rounded up to 26, plus one. The match's
    // panel needs 36 frames at this speed, so full-size buttons here show that these steps are not
    // stretched to real time.
    EXPECT_FLOAT_EQ(panel.playbutton->localScale().x, 1);
    EXPECT_EQ(engine.clock().timeScale(), 1.4f);
    panel.closesettings();
    EXPECT_TRUE(log.has(LogLevel::Info, "Close"));
    EXPECT_EQ(engine.clock().timeScale(), 1.4f);
}

}  // namespace
}  // namespace game
