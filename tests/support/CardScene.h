#pragma once
// Builders for card tests: what a cell and a card need around them in the match scene (the
// score manager, the power-up meter, a record of called numbers the test controls, a canvas),
// single cells and whole cards from the game's templates, and the card area with its factory and
// layout manager. CardSceneTest empties the process-wide cards collection before and after each
// test, so no card of an earlier test is ever visited. ClaimSceneTest adds what a claim and the
// full-card ending reach: the match clock, the main camera, the meter's feedback (haptic clips
// "wrong", "pop", "bingo", the sound "complete", the stars) and marking by hand.
#include <array>
#include <cstdint>
#include <string>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "core/CoreGameObjectsLocator.h"
#include "core/Tags.h"
#include "displays/IGeneratedNumbersManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/CardTemplates.h"
#include "scoring/powerups.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/StartScene.h"

namespace cardscene {

// The called-numbers board as a cell asks it, with the calls made by the test.
class CalledNumbers : public engine::Component, public game::IGeneratedNumbersManager {
  public:
    void call(std::int32_t number) {
        called_.at(static_cast<std::size_t>(number)) = true;
        last_ = number;
    }
    bool CheckIfNumberWasGenerated(std::int32_t number) const override {
        return number >= 1 && number <= 75 && called_[static_cast<std::size_t>(number)];
    }
    std::int32_t LastGeneratedNumber() const override { return last_; }

  private:
    std::array<bool, 76> called_{};
    std::int32_t last_ = 0;
};

// Counts the board's answers, so a test can tell the board was never asked.
class CountingCalledNumbers : public CalledNumbers {
  public:
    bool CheckIfNumberWasGenerated(std::int32_t number) const override {
        ++checks;
        return CalledNumbers::CheckIfNumberWasGenerated(number);
    }
    mutable int checks = 0;
};

inline CountingCalledNumbers& addCalledNumbers(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& o =
        scene.create({.name = "GeneratedNumbersManager",
                      .tag = std::string(game::Tags::GeneratedNumberManagerTag)});
    return o.add<CountingCalledNumbers>();
}

// The meter's component with its player. Its creation makes the match's first 21 draws.
inline game::powerups& addPowerups(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& o = scene.create({.name = "powerups"});
    o.add<engine::AudioSource>();
    return o.add<game::powerups>();
}

inline engine::Color buttonNormal(const game::CardNumberView& cell) {
    return cell._button->colors.normal;
}
inline engine::Color labelColor(const game::CardNumberView& cell) {
    return cell._text->color;
}

class CardSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        game::CoreGameObjectsLocator::Default().CardsCollection().ClearCollection();
    }
    void TearDown() override {
        game::CoreGameObjectsLocator::Default().CardsCollection().ClearCollection();
    }

    engine::ScriptedPlatform& platform = matchscene::platform(engine);
    matchscene::ScoreScene score = matchscene::addScoreScene(scene());
    game::powerups& meter = addPowerups(scene());
    CountingCalledNumbers& board = addCalledNumbers(scene());
    engine::SceneObject& ui = matchscene::canvas(scene(), "CardCanvas");

    // A cell from the game's template under the canvas, initialised as a card would.
    game::CardNumberView& addCell(std::int32_t number, game::BingoLetter letter, std::int32_t row) {
        engine::SceneObject& o = scene().instantiate(game::CardNumberViewTemplate(), &ui);
        auto& cell = *o.get<game::CardNumberView>();
        cell.Initialize(letter, row, number);
        return cell;
    }
    game::CardNumberView& addCell(std::int32_t number) {
        return addCell(number, static_cast<game::BingoLetter>((number - 1) / 15), 0);
    }

    // A card from the game's template under the canvas; its creation step has run on return.
    game::BingoCardView& addCard() {
        engine::SceneObject& o = scene().instantiate(game::BingoCardTemplate(), &ui);
        return *o.get<game::BingoCardView>();
    }
};

// The scene's main camera, at rest at the origin.
inline engine::Camera& addMainCamera(engine::Scene& scene) {
    engine::SceneObject& o =
        scene.create({.name = "Main Camera", .tag = std::string(engine::Camera::kMainCameraTag)});
    return o.add<engine::Camera>();
}

class ClaimSceneTest : public CardSceneTest {
  protected:
    startscene::Clock clock = startscene::addClock(scene());
    engine::Camera& camera = addMainCamera(scene());
    engine::RecordingHaptics& haptics =
        dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);
    engine::SceneObject& stars = scene().create({.name = "Stars", .active = false});

    ClaimSceneTest() {
        meter.wronghaptic.name = "wrong";
        meter.pophaptic.name = "pop";
        meter.bingohaptic.name = "bingo";
        meter.cmpleteaudio = startscene::clip("complete");
        meter.starparticles = stars;
    }

    // Marks the cell at [row, column] as the ball pick does: no score, no meter change.
    static void mark(game::BingoCardView& card, int row, int column) {
        card.cellAt(row, column)->ForceMark();
    }
    // Leaves exactly `count` cells unmarked: the last ones in grid order.
    static void leaveUnmarked(game::BingoCardView& card, int count) {
        int unmarked = 24;  // the free centre is marked from the start
        for (int row = 0; row < 5 && unmarked > count; ++row) {
            for (int column = 0; column < 5 && unmarked > count; ++column) {
                game::CardNumberView& cell = *card.cellAt(row, column);
                if (cell._marked) continue;
                cell.ForceMark();
                --unmarked;
            }
        }
    }
    static void press(game::BingoCardView& card) { card._bingoButton->click(); }
    static const engine::SpriteRef& buttonPicture(const game::BingoCardView& card) {
        return card._bingoButton->object().get<engine::Image>()->sprite;
    }
    int hapticCount(const std::string& name) const {
        int n = 0;
        for (const std::string& played : haptics.played())
            n += played == name ? 1 : 0;
        return n;
    }
};

}  // namespace cardscene
