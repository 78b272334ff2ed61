// A press on a slider holds it: the value follows the pointer, even outside the track, and the
// release clicks nothing; a press elsewhere drags nothing.
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class SliderDragTest : public EngineTest {
  protected:
    Slider* slider = nullptr;
    int changes = 0;

    void SetUp() override {
        SceneObject& canvas = scene().create({.name = "Canvas"});
        canvas.add<Canvas>();
        SceneObject& o = scene().create({.name = "Slider", .parent = &canvas});
        o.add<RectTransform>().place({0, 0}, {540, 960}, {600, 40});  // x 240..840
        o.add<Image>();
        slider = &o.add<Slider>();
        slider->valueChanged.subscribe(this, [this](float) { ++changes; });
        step();
    }
};

TEST_F(SliderDragTest, TheValueFollowsThePointerUntilTheRelease) {
    engine.input().pointerDown({240 + 150, 960});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    engine.input().pointerMove({240 + 450, 990});  // off the track's height: still held
    step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    engine.input().pointerMove({2000, 990});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // A release near the press point is a click there; the drag already said where it ends.
    engine.input().pointerUp({240 + 170, 960}, Vec2{240 + 150, 960});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    engine.input().pointerMove({240, 960});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "released, it follows nothing";
    EXPECT_EQ(changes, 3);
}

TEST_F(SliderDragTest, APressElsewhereDragsNothingAndAPlainClickStillSetsTheValue) {
    engine.input().pointerDown({100, 200});
    engine.input().pointerMove({540, 960});
    engine.input().pointerUp({540, 960}, std::nullopt);
    step();
    EXPECT_EQ(slider->value(), 0);
    engine.input().click({240 + 300, 960});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderDragTest, ASliderDestroyedMidDragIsLetGo) {
    engine.input().pointerDown({240 + 150, 960});
    step();
    scene().destroy(slider->object());
    step();
    engine.input().pointerMove({240 + 450, 960});
    engine.input().pointerUp({240 + 450, 960}, std::nullopt);
    step();  // no crash, nothing held
    SUCCEED();
}

}  // namespace
}  // namespace engine
