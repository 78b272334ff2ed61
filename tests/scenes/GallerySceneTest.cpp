// The gallery, headless: it builds without a complaint, keeps its clock and ring moving, and its
// cells and settings button answer taps.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GalleryScene.h"
#include "support/EngineFixture.h"

namespace {

// Registers and loads the gallery, then runs one step, so every test starts from a scene that is
// already running.
class GalleryTest : public EngineTest {
  protected:
    void SetUp() override {
        engine.scenes().add(game::kGallerySceneName, game::buildGalleryScene);
        engine.scenes().load(game::kGallerySceneName);
        step();
    }

    // The first object of this name, with its centre in canvas units.
    engine::Vec2 centreOf(std::string_view name) {
        // EXPECT_NE notes a missing object but does not stop, so the origin is returned instead of
        // following a null pointer.
        engine::SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->get<engine::RectTransform>()->worldCenter() : engine::Vec2{};
    }
};

TEST_F(GalleryTest, BuildsWithoutErrorsOrWarnings) {
    for (const auto& line : log.lines()) {
        // The log also covers loading the scene in SetUp, so a warning given while building fails
        // here.
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(GalleryTest, ClockCountsDownAndTheRingDrains) {
    const engine::Image* ring = scene().find("Countdown")->get<engine::Image>();
    const float before = ring->fillAmount();
    runFor(1.5);
    EXPECT_LT(ring->fillAmount(), before);
    // The clock's label is not looked up by name: one of the labels under TopBar must read 01:41
    // after the 1.5 seconds.
    std::vector<engine::Label*> labels;
    scene().find("TopBar")->getAllInChildren(labels);
    bool clockMoved = false;
    for (const engine::Label* l : labels)
        clockMoved = clockMoved || l->text() == "01:41";
    EXPECT_TRUE(clockMoved);
}

TEST_F(GalleryTest, TappedCellTurnsTheDaubColourAndBackAgain) {
    std::vector<engine::Image*> cells;
    for (engine::SceneObject* o : scene().find("Grid")->children())
        cells.push_back(o->get<engine::Image>());
    // Asserted, not just expected, because the index below relies on it.
    ASSERT_EQ(cells.size(), 25u);
    engine::Image& cell = *cells[6];  // 17, not called
    const engine::Color unmarked = cell.color;
    const engine::Vec2 at = cell.rect().worldCenter();
    engine.input().click(at);
    step();
    EXPECT_NE(cell.color, unmarked);
    // The second tap lands on the same spot and must restore exactly the first colour.
    engine.input().click(at);
    step();
    EXPECT_EQ(cell.color, unmarked);
}

TEST_F(GalleryTest, SettingsButtonChangesTheBackdrop) {
    const engine::RawImage* backdrop = scene().find("Backdrop")->get<engine::RawImage>();
    // A copy, so it still refers to the old picture after the click replaces the texture.
    const engine::SpriteRef before = backdrop->texture;
    engine.input().click(centreOf("SettingsButton"));
    step();
    EXPECT_NE(backdrop->texture, before);
}

TEST_F(GalleryTest, ChargingPowerUpTakesNoTap) {
    // The ray must hit something at the power-up's centre yet find no button there, which tells a
    // disabled button from a missed one.
    const engine::PointerHit hit = engine::raycast(scene(), centreOf("PowerUp"));
    EXPECT_NE(hit.target, nullptr);
    EXPECT_EQ(hit.button, nullptr);
}

}  // namespace
