#pragma once
// PlumoraMatchTest: the whole match scene on a headless engine, loaded as the game loads it,
// with the platform's scripted stream. The cards collection is emptied around each test.
#include <utility>

#include "card/BingoCardView.h"
#include "core/BingoCardsCollection.h"
#include "platform/prefs/Prefs.h"
#include "scenes/PlumoraScene.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace quill {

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

    BingoCardView& card() {
        BingoCardView* found = scene().findObjectOfType<BingoCardView>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    void expectNoErrors() const {
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, qm::LogLevel::Error) << line.text;
    }

    qm::ScriptedPlatform& platform = matchscene::platform(engine);
};

}  // namespace quill
