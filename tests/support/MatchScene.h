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
inline qm::ScriptedPlatform& platform(qm::Engine& engine) {
    return dynamic_cast<qm::ScriptedPlatform&>(*engine.services().platform);
}

inline quill::BingoBallsSource& addBallsSource(qm::Scene& scene) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& o = scene.create(
        {.name = "BingoBallsSource", .tag = std::string(quill::Tags::BingoBallsSourceTag)});
    return o.add<quill::BingoBallsSource>();
}

inline qm::SceneObject& canvas(qm::Scene& scene, std::string name) {
    qm::SceneObject& o = scene.create({.name = std::move(name)});
    auto& rect = o.add<qm::RectTransform>();
    rect.place({0, 0}, qm::Canvas::kReferenceSize * 0.5f, qm::Canvas::kReferenceSize);
    o.add<qm::Canvas>();
    return o;
}

inline qm::SceneObject& rect(qm::Scene& scene, std::string name, qm::SceneObject& parent,
                             qm::Vec2 position = {}, qm::Vec2 size = {100, 100}) {
    qm::SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<qm::RectTransform>().place({0.5f, 0.5f}, position, size);
    return o;
}

// One number of the board: a button with an image and a child label.
inline qm::Template numberViewTemplate() {
    return [](qm::Scene& scene) -> qm::SceneObject& {
        qm::SceneObject& root = scene.create({.name = "GeneratedNumber"});
        root.add<qm::RectTransform>();
        root.add<qm::Image>();
        root.add<qm::Button>();
        qm::SceneObject& text = scene.create({.name = "Text", .parent = &root});
        text.add<qm::RectTransform>();
        text.add<qm::Label>().setText("00");
        root.add<quill::GeneratedNumberView>();
        return root;
    };
}

struct Board {
    quill::GeneratedNumbersManager& manager;
    std::array<qm::SceneObject*, 5> columns;  // B to O; null where the scene left one out
};

// The board tagged as the locator expects; `missingColumn` (0 to 4) leaves that column unset.
inline Board addBoard(qm::Scene& scene, int missingColumn = -1) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& ui = canvas(scene, "BoardCanvas");
    std::array<qm::SceneObject*, 5> columns{};
    for (int c = 0; c < 5; ++c) {
        if (c != missingColumn) {
            columns[c] = &rect(scene, "Column" + std::to_string(c), ui, {-400.0f + 200 * c, 0});
        }
    }
    qm::SceneObject& o = scene.create({.name = "GeneratedNumbersManager",
                                       .tag = std::string(quill::Tags::GeneratedNumberManagerTag)});
    auto& board = o.add<quill::GeneratedNumbersManager>();
    board._bColumn = columns[0];
    board._iColumn = columns[1];
    board._nColumn = columns[2];
    board._gColumn = columns[3];
    board._oColumn = columns[4];
    board._generatedNumberPrefab = numberViewTemplate();
    return {board, columns};
}

// A pop-up: a hidden rectangle with a canvas group and a child label.
inline qm::Template scorePopupTemplate() {
    return [](qm::Scene& scene) -> qm::SceneObject& {
        qm::SceneObject& root = scene.create({.name = "ScorePopup", .active = false});
        root.add<qm::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
        root.add<qm::CanvasGroup>();
        qm::SceneObject& amount = scene.create({.name = "Amount", .parent = &root});
        amount.add<qm::RectTransform>().stretch();
        amount.add<qm::Label>();
        return root;
    };
}

struct ScoreScene {
    quill::Scoremanager& manager;
    qm::SceneObject& canvas;
    qm::Label& label;
    qm::RectTransform& panel;   // the pop-ups' destination, at (840, 1760) on the canvas
    qm::RectTransform& origin;  // where a test earns its points, at (340, 660)

    static constexpr qm::Color kMinus{1, 0.2f, 0.2f, 1};
    static constexpr qm::Color kPlus{0.2f, 1, 0.2f, 1};
};

inline ScoreScene addScoreScene(qm::Scene& scene) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& ui = canvas(scene, "ScoreCanvas");
    qm::SceneObject& panel = rect(scene, "ScorePanel", ui, {300, 800}, {300, 120});
    qm::SceneObject& labelObject = rect(scene, "ScoreText", panel);
    auto& label = labelObject.add<qm::Label>();
    label.setText("0");
    qm::SceneObject& origin = rect(scene, "Cell", ui, {-200, -300});
    auto& manager = scene.create({.name = "Scoremanager"}).add<quill::Scoremanager>();
    manager.scoreText = label;
    manager.scoretext = scorePopupTemplate();
    manager.CanvasObject = ui;
    manager.scorepanel = panel.get<qm::RectTransform>();
    manager.minuscolor = ScoreScene::kMinus;
    manager.pluscolor = ScoreScene::kPlus;
    return {manager, ui, label, *panel.get<qm::RectTransform>(), *origin.get<qm::RectTransform>()};
}

// Named pictures, as the scene's background list holds them.
inline std::vector<qm::SpriteRef> pictures(int count, const std::string& prefix = "background") {
    std::vector<qm::SpriteRef> out;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<qm::Sprite>();
        sprite->name = prefix + std::to_string(i);
        out.push_back(sprite);
    }
    return out;
}

inline std::shared_ptr<qm::AudioClip> clip(std::string name) {
    auto c = std::make_shared<qm::AudioClip>();
    c->name = std::move(name);
    return c;
}

struct Powerups {
    quill::powerups& component;
    qm::Image& background;
    qm::Image& timebonus;
    qm::SceneObject& stars;  // hidden until a good bingo
};

// The power-ups with an audio player, `backgrounds` to choose from, the haptic clips "wrong",
// "pop", "bingo" and the sounds "Sounds/wrong", "Sounds/pop", "Sounds/complete". Their creation
// makes the 21 draws, so build them before anything else that draws.
inline Powerups addPowerups(qm::Scene& scene,
                            std::vector<qm::SpriteRef> backgrounds = pictures(4)) {
    qm::Scene::Batch batch(scene);
    qm::SceneObject& ui = canvas(scene, "PowerupsCanvas");
    auto& background = rect(scene, "Background", ui).add<qm::Image>();
    auto& timebonus = rect(scene, "TimeBonus", ui).add<qm::Image>();
    qm::SceneObject& stars = scene.create({.name = "Stars", .active = false});
    qm::SceneObject& o = scene.create({.name = "powerups"});
    o.add<qm::AudioSource>();
    auto& p = o.add<quill::powerups>();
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
