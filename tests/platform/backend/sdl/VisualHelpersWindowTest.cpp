// The window draws the two-pixel gradient as a clamped bilinear lookup and the text gradient on
// every glyph, read back as pixels.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/ui/Image.h"
#include "shell/GradientBackground.h"
#include "shell/UITextGradient.h"

namespace {

class VisualHelpersWindowTest : public SdlSceneTest {};

TEST_F(VisualHelpersWindowTest, GradientIsFlatInItsOuterQuartersAndBlendsBetween) {
    engine::SceneObject& o = node(*canvas, {540, 960}, {1080, 1600}, "Backdrop");
    auto& raw = o.add<engine::RawImage>();
    auto& g = o.add<game::GradientBackground>();
    g.image = &raw;
    g.bottomColor = {1, 0, 0, 1};
    g.topColor = {0, 0, 1, 1};
    drawFrame();
    g.SetColor(g.bottomColor, g.topColor);  // created hooks ran in the frame; paint once more
    drawFrame();
    // The image spans y 160..1760: quarters at 560 and 1360 (canvas y grows upwards).
    EXPECT_TRUE(looksLike(at({540, 200}), {255, 0, 0}));
    EXPECT_TRUE(looksLike(at({540, 540}), {255, 0, 0}, 6));
    EXPECT_TRUE(looksLike(at({540, 960}), {128, 0, 128}, 6));  // halfway
    EXPECT_TRUE(looksLike(at({540, 760}), {191, 0, 64}, 8));   // a quarter into the blend
    EXPECT_TRUE(looksLike(at({540, 1380}), {0, 0, 255}, 6));
    EXPECT_TRUE(looksLike(at({540, 1700}), {0, 0, 255}));
}

TEST_F(VisualHelpersWindowTest, TextGradientColoursEachGlyphRedAboveAndBlueBelow) {
    engine::Label& text = label(*canvas, "HHH", {540, 960}, {1000, 300}, {1, 1, 1, 1}, 240);
    auto& g = text.object().add<game::UITextGradient>();
    g.m_color1 = {1, 0, 0, 1};
    g.m_color2 = {0, 0, 1, 1};
    drawFrame();
    const engine::Rect upper{240, 1000, 600, 80}, lower{240, 860, 600, 80};
    const int redAbove = countNear(upper, {230, 0, 25}, 60);
    const int blueBelow = countNear(lower, {25, 0, 230}, 60);
    EXPECT_GT(redAbove, 200) << "the glyphs' upper part is red";
    EXPECT_GT(blueBelow, 200) << "their lower part blue";
    EXPECT_LT(countNear(upper, {25, 0, 230}, 60), redAbove / 10);
}

}  // namespace
