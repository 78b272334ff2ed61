#pragma once
// Small builders of the match scene's pieces for tests: the ball caller on its tagged object, the
// called-numbers board with its five columns and number template, and the score manager with its
// canvas, label, panel and pop-up template, and the power-ups with their pictures, clips and
// haptic clips. Each builder is one batch, so fields are set before
// the creation hooks run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/BingoBallsSource.h"
#include "core/Tags.h"
#include "displays/GeneratedNumberView.h"
#include "displays/GeneratedNumbersManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/ScriptedPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"

namespace matchscene {

// The recording services' platform, whose stream a test scripts.
inline engine::ScriptedPlatform& platform(engine::Engine& engine) {
    return dynamic_cast<engine::ScriptedPlatform&>(*engine.services().platform);
}

inline game::BingoBallsSource& addBallsSource(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& o = scene.create(
        {.name = "BingoBallsSource", .tag = std::string(game::Tags::BingoBallsSourceTag)});
    return o.add<game::BingoBallsSource>();
}

inline engine::SceneObject& canvas(engine::Scene& scene, std::string name) {
    engine::SceneObject& o = scene.create({.name = std::move(name)});
    auto& rect = o.add<engine::RectTransform>();
    rect.place({0, 0}, engine::Canvas::kReferenceSize * 0.5f, engine::Canvas::kReferenceSize);
    o.add<engine::Canvas>();
    return o;
}

inline engine::SceneObject& rect(engine::Scene& scene, std::string name,
                                 engine::SceneObject& parent, engine::Vec2 position = {},
                                 engine::Vec2 size = {100, 100}) {
    engine::SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<engine::RectTransform>().place({0.5f, 0.5f}, position, size);
    return o;
}

// One number of the board: a button with an image and a child label.
inline engine::Template numberViewTemplate() {
    return [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& root = scene.create({.name = "GeneratedNumber"});
        root.add<engine::RectTransform>();
        root.add<engine::Image>();
        root.add<engine::Button>();
        engine::SceneObject& text = scene.create({.name = "Text", .parent = &root});
        text.add<engine::RectTransform>();
        text.add<engine::Label>().setText("00");
        root.add<game::GeneratedNumberView>();
        return root;
    };
}

struct Board {
    game::GeneratedNumbersManager& manager;
    std::array<engine::SceneObject*, 5> columns;  // B to O; null where the scene left one out
};

// The board tagged as the locator expects; `missingColumn` (0 to 4) leaves that column unset.
inline Board addBoard(engine::Scene& scene, int missingColumn = -1) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ui = canvas(scene, "BoardCanvas");
    std::array<engine::SceneObject*, 5> columns{};
    for (int c = 0; c < 5; ++c) {
        if (c != missingColumn) {
            columns[c] = &rect(scene, "Column" + std::to_string(c), ui, {-400.0f + 200 * c, 0});
        }
    }
    engine::SceneObject& o =
        scene.create({.name = "GeneratedNumbersManager",
                      .tag = std::string(game::Tags::GeneratedNumberManagerTag)});
    auto& board = o.add<game::GeneratedNumbersManager>();
    board._bColumn = columns[0];
    board._iColumn = columns[1];
    board._nColumn = columns[2];
    board._gColumn = columns[3];
    board._oColumn = columns[4];
    board._generatedNumberPrefab = numberViewTemplate();
    return {board, columns};
}

// A pop-up: a hidden rectangle with a canvas group and a child label.
inline engine::Template scorePopupTemplate() {
    return [](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& root = scene.create({.name = "ScorePopup", .active = false});
        root.add<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
        root.add<engine::CanvasGroup>();
        engine::SceneObject& amount = scene.create({.name = "Amount", .parent = &root});
        amount.add<engine::RectTransform>().stretch();
        amount.add<engine::Label>();
        return root;
    };
}

struct ScoreScene {
    game::Scoremanager& manager;
    engine::SceneObject& canvas;
    engine::Label& label;
    engine::RectTransform& panel;   // the pop-ups' destination, at (840, 1760) on the canvas
    engine::RectTransform& origin;  // where a test earns its points, at (340, 660)

    static constexpr engine::Color kMinus{1, 0.2f, 0.2f, 1};
    static constexpr engine::Color kPlus{0.2f, 1, 0.2f, 1};
};

inline ScoreScene addScoreScene(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ui = canvas(scene, "ScoreCanvas");
    engine::SceneObject& panel = rect(scene, "ScorePanel", ui, {300, 800}, {300, 120});
    engine::SceneObject& labelObject = rect(scene, "ScoreText", panel);
    auto& label = labelObject.add<engine::Label>();
    label.setText("0");
    engine::SceneObject& origin = rect(scene, "Cell", ui, {-200, -300});
    auto& manager = scene.create({.name = "Scoremanager"}).add<game::Scoremanager>();
    manager.scoreText = label;
    manager.scoretext = scorePopupTemplate();
    manager.CanvasObject = ui;
    manager.scorepanel = panel.get<engine::RectTransform>();
    manager.minuscolor = ScoreScene::kMinus;
    manager.pluscolor = ScoreScene::kPlus;
    return {manager, ui, label, *panel.get<engine::RectTransform>(),
            *origin.get<engine::RectTransform>()};
}

// Named pictures, as the scene's background list holds them.
inline std::vector<engine::SpriteRef> pictures(int count,
                                               const std::string& prefix = "background") {
    std::vector<engine::SpriteRef> out;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = prefix + std::to_string(i);
        out.push_back(sprite);
    }
    return out;
}

inline std::shared_ptr<engine::AudioClip> clip(std::string name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    return c;
}

struct Powerups {
    game::powerups& component;
    engine::Image& background;
    engine::Image& timebonus;
    engine::SceneObject& stars;  // hidden until a good bingo
};

// The power-ups with an audio player, `backgrounds` to choose from, the haptic clips "wrong",
// "pop", "bingo" and the sounds "Sounds/wrong", "Sounds/pop", "Sounds/complete". Their creation
// makes the 21 draws, so build them before anything else that draws.
inline Powerups addPowerups(engine::Scene& scene,
                            std::vector<engine::SpriteRef> backgrounds = pictures(4)) {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ui = canvas(scene, "PowerupsCanvas");
    auto& background = rect(scene, "Background", ui).add<engine::Image>();
    auto& timebonus = rect(scene, "TimeBonus", ui).add<engine::Image>();
    engine::SceneObject& stars = scene.create({.name = "Stars", .active = false});
    engine::SceneObject& o = scene.create({.name = "powerups"});
    o.add<engine::AudioSource>();
    auto& p = o.add<game::powerups>();
    p.Backgrounds = std::move(backgrounds);
    p.Background = background;
    p.timebonusimage = timebonus;
    p.starparticles = stars;
    p.wronghaptic = {.name = "wrong"};
    p.pophaptic = {.name = "pop"};
    p.bingohaptic = {.name = "bingo"};
    p.wrongaudio = clip("Sounds/wrong");
    p.popaudio = clip("Sounds/pop");
    p.cmpleteaudio = clip("Sounds/complete");
    return {p, background, timebonus, stars};
}

}  // namespace matchscene
