// The match played from the keyboard alone, on the whole scene: every key lands as a tap would.
#include "card/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "card/bingoballscript.h"
#include "core/BingoCardsCollection.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/MenuScene.h"
#include "scenes/PlumoraScene.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/PlumoraScene.h"

namespace game {
namespace {

using engine::Key;
using engine::LogLevel;

class KeyboardPlayTest : public PlumoraMatchTest {
  protected:
    void keys(std::initializer_list<Key> presses) {
        for (Key k : presses) {
            engine.input().keyDown(k);
            step();
        }
    }
    KeyboardPlay& play() { return *scene().findObjectOfType<KeyboardPlay>(); }
    // Tab until the ring is on the named control; false when a full round never reaches it.
    bool tabTo(std::string_view name) {
        for (int i = 0; i < 12; ++i) {
            keys({Key::Tab});
            if (const engine::SceneObject* o = play().focused(); o != nullptr && o->name() == name)
                return true;
        }
        return false;
    }
    engine::SceneObject& ring() { return play().ring->object(); }
    // The ring sits around the object: same centre, a little bigger.
    bool ringAround(const engine::SceneObject& o) {
        if (!ring().activeInHierarchy()) return false;
        const engine::Rect r = play().ring->worldRect(),
                           t = o.get<engine::RectTransform>()->worldRect();
        return std::abs(r.center().x - t.center().x) < 1 &&
               std::abs(r.center().y - t.center().y) < 1 && r.width > t.width;
    }
};

TEST_F(KeyboardPlayTest, ArrowsShowThenMoveTheRingAndStopAtTheCardsEdges) {
    load();
    ASSERT_TRUE(runToGo());
    EXPECT_FALSE(ring().activeSelf());  // no ring until the keyboard is used
    keys({Key::Left});
    EXPECT_TRUE(ringAround(card().cellAt(2, 2)->object()));
    keys({Key::Up, Key::Up, Key::Up, Key::Left, Key::Left, Key::Left});
    EXPECT_EQ(play().focusedRow(), 0);
    EXPECT_EQ(play().focusedColumn(), 0);
    EXPECT_TRUE(ringAround(card().cellAt(0, 0)->object()));
    keys({Key::Down, Key::Right});
    EXPECT_TRUE(ringAround(card().cellAt(1, 1)->object()));
    EXPECT_FALSE(card().cellAt(1, 1)->_marked);  // moving marks nothing
}

TEST_F(KeyboardPlayTest, QuickPressesLandingInOneSlowFrameEachMoveTheRing) {
    load();
    ASSERT_TRUE(runToGo());
    keys({Key::Left});
    for (Key k : {Key::Up, Key::Up, Key::Left, Key::Left})
        engine.input().keyDown(k);
    step();
    EXPECT_EQ(play().focusedRow(), 0);
    EXPECT_EQ(play().focusedColumn(), 0);
}

TEST_F(KeyboardPlayTest, EnterOrSpaceMarksTheCellInTheRingAndScoresAsATapDoes) {
    load();
    ASSERT_TRUE(runToGo());
    runFor(0.2);  // B 1 has been called: the top-left cell
    keys({Key::Up, Key::Up, Key::Up, Key::Left, Key::Left, Key::Enter});
    CardNumberView& cell = *card().cellAt(0, 0);
    ASSERT_EQ(cell.Number(), 1);
    EXPECT_TRUE(cell._marked);
    EXPECT_GT(Scoremanager::instance->score(), 100);  // the newest ball's bonus, as for a tap
    // An uncalled cell: the wrong mark's penalty, exactly as a tap would take it.
    const std::int32_t before = Scoremanager::instance->score();
    keys({Key::Right, Key::Space});
    EXPECT_FALSE(card().cellAt(0, 1)->_marked);
    EXPECT_EQ(Scoremanager::instance->score(), before - 50);
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, BClaimsAndABadClaimShowsItsToast) {
    load();
    ASSERT_TRUE(runToGo());
    keys({Key::B});
    EXPECT_TRUE(log.has(LogLevel::Info, "Bad Bingo"));
    EXPECT_TRUE(card()._badBingoPanel->activeSelf());
}

TEST_F(KeyboardPlayTest, OneTakesTheOfferedPowerup) {
    platform.setConstant(0.9f);  // every power-up a time bonus
    load();
    ASSERT_TRUE(runToGo());
    const float before = timereffect::instance->timeRemaining;
    powerups::instance->SetStamina(1);
    step();
    ASSERT_NE(scene().find("PowerupButton2"), nullptr);
    keys({Key::Digit2});  // only 1 takes a power-up
    ASSERT_NE(scene().find("PowerupButton2"), nullptr);
    keys({Key::Digit1});
    step();
    EXPECT_EQ(scene().find("PowerupButton2"), nullptr);
    EXPECT_GT(timereffect::instance->timeRemaining, before + 14);
    expectNoErrors();
}

int markedCells(const BingoCardView& card) {
    int n = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column)
            n += card.cellAt(row, column)->_marked ? 1 : 0;
    }
    return n;
}

TEST_F(KeyboardPlayTest, FreeDaubMarksTheCellInTheRingWhateverWasCalled) {
    platform.setConstant(0.1f);  // every power-up a free daub
    load();
    ASSERT_TRUE(runToGo());
    powerups::instance->SetStamina(1);
    step();
    keys({Key::Digit1});
    step(2);
    ASSERT_TRUE(powerups::instance->isfreedaub);
    const int before = markedCells(card());
    keys({Key::Down, Key::Down, Key::Down, Key::Right, Key::Right, Key::Enter});  // O, last row
    EXPECT_TRUE(card().cellAt(4, 4)->_marked);
    EXPECT_EQ(markedCells(card()), before + 1);
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, NumberKeysPickTheOfferedBallInReadingOrder) {
    platform.setConstant(0.5f);  // every power-up a bonus daub: a pick of offered balls
    load();
    ASSERT_TRUE(runToGo());
    powerups::instance->SetStamina(1);
    step();
    keys({Key::Digit1});
    runFor(1);  // the balls have popped in and the game stands still
    ASSERT_TRUE(card().SuperpowerActive());
    const int before = markedCells(card());
    keys({Key::Digit4});
    runFor(1.5);
    EXPECT_FALSE(card().SuperpowerActive());
    EXPECT_EQ(markedCells(card()), before + 1);
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, TabReachesOnlyTheTutorialsButtonAndEnterPressesIt) {
    load({}, true);
    step();
    const engine::SceneObject* playButton = scene().find("PlayButton");
    ASSERT_NE(playButton, nullptr);
    // The tutorial shields the card: the arrows show no ring and Enter marks nothing.
    keys({Key::Left, Key::Enter});
    EXPECT_FALSE(ring().activeSelf());
    keys({Key::Tab});
    EXPECT_TRUE(ringAround(*playButton));
    keys({Key::Tab});  // the only control: Tab stays on it
    EXPECT_TRUE(ringAround(*playButton));
    keys({Key::Enter});
    step();
    EXPECT_EQ(scene().find("TutorialPanel"), nullptr);
    EXPECT_TRUE(runToGo());
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, TabAndEnterLeaveTheSummary) {
    int returns = 0;
    load({.onReturnToPlatform = [&] { ++returns; }, .matchTime_s = 2});
    ASSERT_TRUE(runToGo());
    runFor(2 + 2.8 + 7.5);  // the clock, the time-up banner, the tally
    engine::SceneObject* summary = scene().find("ScoreSummary");
    ASSERT_NE(summary, nullptr);
    keys({Key::Tab});
    engine::Button* focused = play().tabFocus();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, summary->getInChildren<engine::Button>());
    keys({Key::Enter});
    EXPECT_EQ(returns, 1);
}

TEST_F(KeyboardPlayTest, PPausesTheMatchAndTabAndEnterWorkItsSettingsPanel) {
    load();
    ASSERT_TRUE(runToGo());
    keys({Key::P});
    runFor(0.7);
    engine::SceneObject& panel = *scene().find("SettingsCanvas")->findChild("SettingsPanel");
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0);
    // The panel shields the match: Tab never reaches the bingo button or the gear.
    for (int i = 0; i < 8; ++i) {
        keys({Key::Tab});
        ASSERT_NE(play().focused(), nullptr);
        const std::string& at = play().focused()->name();
        EXPECT_NE(at, "BingoButton");
        EXPECT_NE(at, "SettingsButton");
    }
    // The arrows and Enter reach no cell under the panel, nor the switch that covers it.
    keys({Key::Left, Key::Up, Key::Right, Key::Enter, Key::Down, Key::Enter, Key::B});
    EXPECT_FALSE(card().cellAt(1, 3)->_marked);
    EXPECT_FALSE(engine.prefs().hasKey("reduced_motion"));
    EXPECT_FALSE(engine.prefs().hasKey("high_contrast"));
    EXPECT_FALSE(log.has(LogLevel::Info, "Bad Bingo"));
    ASSERT_TRUE(tabTo("high_contrastToggle"));
    keys({Key::Enter});
    EXPECT_EQ(engine.prefs().getInt("high_contrast", 0), 1);
    ASSERT_TRUE(tabTo("SaveButton"));
    keys({Key::Enter});
    runFor(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_TRUE(timereffect::instance->timerIsRunning);
    keys({Key::P});  // again, and END MATCH by Tab and Enter
    runFor(0.7);
    ASSERT_TRUE(tabTo("EndMatchButton"));
    keys({Key::Enter});
    runFor(1);
    EXPECT_TRUE(timereffect::instance->PlayOver());
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, TabAndEnterWorkTheMenuAndItsSettingsPanel) {
    engine.prefs().setInt("Timeslaunched", 5);  // no welcome or rating panel
    registerMenuScene(engine.scenes());
    engine.scenes().load(kMenuSceneName);
    runFor(3);
    ASSERT_TRUE(tabTo("SettingsButton"));
    keys({Key::Enter});
    runFor(0.7);
    ASSERT_TRUE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    ASSERT_TRUE(tabTo("reduced_motionToggle"));
    keys({Key::Enter});
    EXPECT_EQ(engine.prefs().getInt("reduced_motion", 0), 1);
    EXPECT_TRUE(engine.tweens().motionReduced());
    ASSERT_TRUE(tabTo("SaveButton"));
    keys({Key::Enter});
    runFor(1);
    EXPECT_FALSE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    keys({Key::P});  // P opens the menu's panel too
    runFor(0.7);
    EXPECT_TRUE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    expectNoErrors();
}

// A ball's hint must name the key that picks it, or the player picks the wrong number.
TEST_F(KeyboardPlayTest, EachOfferedBallShowsTheKeyThatPicksItAndTheHintsFadeOnceUsed) {
    platform.setConstant(0.5f);  // every power-up a bonus daub: a pick of offered balls
    load();
    ASSERT_TRUE(runToGo());
    powerups::instance->SetStamina(1);
    step();
    const auto hintAlpha = [&](const char* button) {
        return scene().find(button)->findChild("KeyHint")->get<engine::CanvasGroup>()->alpha;
    };
    EXPECT_EQ(hintAlpha("PowerupButton1"), 1.0f);
    keys({Key::Digit1});
    runFor(1);
    ASSERT_TRUE(card().SuperpowerActive());
    int third = -1;
    for (engine::SceneObject* ball : scene().findAllWithTag(bingoballscript::kTag)) {
        const std::string key = ball->findChild("KeyHint")->getInChildren<engine::Label>()->text();
        if (key == "3") third = std::stoi(ball->get<bingoballscript>()->numberText->text());
    }
    ASSERT_GT(third, 0) << "no ball reads 3";
    keys({Key::Digit3});
    runFor(1.5);
    bool marked = false;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c)
            marked |= card().cellAt(r, c)->_number == third && card().cellAt(r, c)->_marked;
    }
    EXPECT_TRUE(marked) << third << ", the ball whose hint reads 3, is not marked";
    // The next offer's hint fades: the keys are known now.
    powerups::instance->SetStamina(1);
    runFor(0.5);
    EXPECT_EQ(hintAlpha("PowerupButton1"), 0.0f);
    expectNoErrors();
}

// Counting Tabs on a panel that opens where the ring last was could press anything: each
// opening puts the ring on the panel's main action, so Enter or Space presses it at once.
TEST_F(KeyboardPlayTest, EachPanelOpensWithTheRingOnItsMainAction) {
    load({}, true);
    step();
    ASSERT_NE(play().focused(), nullptr);
    EXPECT_EQ(play().focused()->name(), "PlayButton");  // the tutorial's LET'S PLAY
    keys({Key::Space});
    step();
    EXPECT_EQ(scene().find("TutorialPanel"), nullptr);
    ASSERT_TRUE(runToGo());
    for (int opening = 0; opening < 2; ++opening) {
        keys({Key::P});
        runFor(0.7);
        ASSERT_NE(play().focused(), nullptr);
        EXPECT_EQ(play().focused()->name(), "SaveButton") << "opening " << opening;
        ASSERT_TRUE(tabTo("high_contrastToggle"));  // where the ring was left last time
        ASSERT_TRUE(tabTo("SaveButton"));
        keys({Key::Enter});
        runFor(1);
        EXPECT_FALSE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    }
    EXPECT_FALSE(engine.prefs().hasKey("high_contrast"));
    EXPECT_FALSE(timereffect::instance->PlayOver());
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, TabReachesTheSlidersAndLeftAndRightMoveThemWithinTheirRange) {
    load();
    ASSERT_TRUE(runToGo());
    keys({Key::P});
    runFor(0.7);
    ASSERT_TRUE(tabTo("MusicSlider"));
    auto* music = play().focused()->get<engine::Slider>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(ringAround(music->object()));
    music->setValue(0.5f);
    keys({Key::Left, Key::Left, Key::Left});
    EXPECT_NEAR(music->value(), 0.2f, 1e-4);
    keys({Key::Right});
    EXPECT_NEAR(music->value(), 0.3f, 1e-4);
    for (int i = 0; i < 12; ++i)
        keys({Key::Right});
    EXPECT_FLOAT_EQ(music->value(), 1.0f);
    // The ring stays on the slider, and the card under the panel is never reached.
    EXPECT_EQ(play().focused(), &music->object());
    EXPECT_FALSE(ring().activeInHierarchy() && ringAround(card().cellAt(2, 3)->object()));
    ASSERT_TRUE(tabTo("SaveButton"));
    keys({Key::Enter});
    runFor(1);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("music_volume", -1), 1.0f);
    expectNoErrors();
}

TEST_F(KeyboardPlayTest, TheWelcomePanelsLetsPlayTakesEnterAndGoesOnIntoTheLobby) {
    registerMenuScene(engine.scenes());
    engine.scenes().load(kMenuSceneName);
    runFor(3);
    ASSERT_NE(play().focused(), nullptr);
    EXPECT_EQ(play().focused()->name(), "CloseWelcome");
    keys({Key::Enter});
    runFor(1);
    EXPECT_FALSE(scene().find("PanelsCanvas")->findChild("WelcomePanel")->activeSelf());
    EXPECT_EQ(std::count(platform.calls().begin(), platform.calls().end(), "launch"), 1);
}

}  // namespace
}  // namespace game
