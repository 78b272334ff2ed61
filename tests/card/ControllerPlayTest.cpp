// The match played with a game controller in the real window: a virtual pad's buttons go through
// SDL's game controller API and the window's input, and land as the keyboard's keys do: the pad
// moves the ring, A marks, X claims, Y takes the offered power-up, Start opens the settings
// (paused), the shoulders move between its controls and A presses one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "card/KeyboardPlay.h"
#include "core/BingoCardsCollection.h"
#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "scenes/PlumoraScene.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "shell/PauseOnFocusLoss.h"
#include "support/VirtualPad.h"

namespace game {
namespace {

class ControllerPlayTest : public SdlSceneTest {
  protected:
    void SetUp() override {
        SdlSceneTest::SetUp();
        if (IsSkipped()) return;
        BingoCardsCollection::Default().ClearCollection();
    }
    void TearDown() override {
        pad.reset();  // before the window's SDL goes
        BingoCardsCollection::Default().ClearCollection();
        SdlSceneTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->pumpEvents(*engine);
            engine->frame(1.0 / 60);
        }
    }
    void press(SDL_GameControllerButton button) {
        pad->set(button, true);
        frames(1);
        pad->set(button, false);
        frames(1);
    }
    BingoCardView& card() { return *scene().findObjectOfType<BingoCardView>(); }
    const engine::Button* focus() { return scene().findObjectOfType<KeyboardPlay>()->tabFocus(); }
    bool anyPowerupOffered() {
        const auto& buttons = powerups::instance->powerupbutton;
        return std::any_of(buttons.begin(), buttons.end(),
                           [](const auto& b) { return b && b->activeInHierarchy(); });
    }

    std::unique_ptr<testsupport::VirtualPad> pad;
};

TEST_F(ControllerPlayTest, PadAXYAndStartPlayTheMatchAsTheKeysDo) {
    engine->prefs().setInt("gameplayed", 1);  // no tutorial
    registerPlumoraScene(engine->scenes(), {});
    engine->scenes().load(kPlumoraSceneName);
    // Other tests' windows share this display and take its focus now and then: that must not
    // pause this match (PauseOnFocusLossTest covers the pause).
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window system said so far
    scene().findObjectOfType<PauseOnFocusLoss>()->setEnabled(false);
    pad = std::make_unique<testsupport::VirtualPad>();
    if (!pad->attached()) GTEST_SKIP() << "SDL has no virtual joysticks here: " << SDL_GetError();
    for (int i = 0; i < 600 && !(timereffect::instance && timereffect::instance->timerIsRunning);
         ++i)
        frames(1);
    ASSERT_TRUE(timereffect::instance && timereffect::instance->timerIsRunning);
    frames(12);  // B 1 is called (the scripted stream counts up): the top-left cell

    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                   SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                   SDL_CONTROLLER_BUTTON_DPAD_LEFT})
        press(b);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(card().cellAt(0, 0)->Number(), 1);
    EXPECT_TRUE(card().cellAt(0, 0)->_marked);

    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Bad Bingo"));

    powerups::instance->SetStamina(1);
    frames(2);
    ASSERT_TRUE(anyPowerupOffered());
    press(SDL_CONTROLLER_BUTTON_Y);
    frames(2);
    EXPECT_FALSE(anyPowerupOffered()) << "Y took it";
    frames(60 * 11);  // a free daub's countdown, should the kind be one, runs out

    press(SDL_CONTROLLER_BUTTON_START);
    frames(45);
    ASSERT_TRUE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    EXPECT_EQ(engine->clock().timeScale(), 0);
    for (int i = 0; i < 8 && !(focus() && focus()->object().name() == "SaveButton"); ++i)
        press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_NE(focus(), nullptr);
    ASSERT_EQ(focus()->object().name(), "SaveButton");
    press(SDL_CONTROLLER_BUTTON_A);
    frames(60);
    EXPECT_FALSE(scene().find("SettingsCanvas")->findChild("SettingsPanel")->activeSelf());
    EXPECT_GT(engine->clock().timeScale(), 0);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game
