#pragma once
// PlumoraMatchTest: the whole match scene on a headless engine, loaded as the game loads it,
// with the platform's scripted stream. The cards collection is emptied around each test.
#include <ostream>
#include <utility>

#include "card/BingoCardView.h"
#include "core/BingoCardsCollection.h"
#include "platform/prefs/Prefs.h"
#include "scenes/PlumoraScene.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {

// A power-up that stands the game still while its ten-second countdown runs on real time.
struct PowerupPause {
    const char* name;
    float stream;     // the scripted stream's constant: which kind every full meter offers
    double settle_s;  // from the take until the game stands still (the offered balls pop in)
    bool powerups::*counting;
    float powerups::*countdown;
    void (powerups::*close)();
};
inline void PrintTo(const PowerupPause& p, std::ostream* os) {
    *os << p.name;
}
inline const PowerupPause kFreeDaubPause{"free daub",
                                         0.1f,
                                         0.5,
                                         &powerups::isCountingFreedaub,
                                         &powerups::freedaubCountdown,
                                         &powerups::closefreedaub};
inline const PowerupPause kBallPickPause{"ball pick",
                                         0.5f,
                                         1,
                                         &powerups::isCountingBalldaub,
                                         &powerups::balldaubCountdown,
                                         &powerups::closebinusdaub};

class PlumoraMatchTest : public EngineTest {
  protected:
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }

    // A device's later match: no tutorial holds the start (firstMatch shows it).
    void load(PlumoraSceneOptions options = {}, bool firstMatch = false) {
        if (!firstMatch) engine.prefs().setInt("gameplayed", 1);
        registerPlumoraScene(engine.scenes(), std::move(options));
        engine.scenes().load(kPlumoraSceneName);
    }

    // Steps until the countdown's Go has started the clock; false if it never does.
    bool runToGo(double limit_s = 10) {
        for (double t = 0; t < limit_s; t += 1.0 / 60) {
            step();
            if (timereffect::instance && timereffect::instance->timerIsRunning) return true;
        }
        return false;
    }

    // Fills the meter and takes the power-up it offers with the 1 key, as a player would.
    void takeOfferedPowerup() {
        powerups::instance->SetStamina(1);
        step();
        engine.input().keyDown(engine::Key::Digit1);
    }
    // A later match played to the power-up's pause; false if the game does not stand still.
    bool loadToPause(const PowerupPause& p) {
        platform.setConstant(p.stream);
        load();
        if (!runToGo()) return false;
        takeOfferedPowerup();
        runFor(p.settle_s);
        return engine.clock().timeScale() == 0 && (*powerups::instance).*p.counting;
    }

    BingoCardView& card() {
        BingoCardView* found = scene().findObjectOfType<BingoCardView>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    void expectNoErrors() const {
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }

    engine::ScriptedPlatform& platform = matchscene::platform(engine);
};

}  // namespace game
