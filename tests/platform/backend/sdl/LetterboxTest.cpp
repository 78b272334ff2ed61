// Where the 1080 × 1920 canvas lands in a window of any shape, and back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/backend/sdl/Letterbox.h"

namespace {

using engine::Letterbox;
using engine::Vec2;

// The output is the window's size in pixels, the scale is pixels per canvas unit, and the offset
// is the canvas's top-left corner in the window.
struct FitCase {
    const char* name;
    Vec2 output;
    float scale;
    Vec2 offset;
};
inline void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, CanvasKeepsItsShapeCentredBetweenWholePixelBars) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::fit({1080, 1920}, c.output);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
}
// The smaller of the two ratios wins. For 900 × 960 they are 0.83 and 0.5, so the canvas is 540
// wide and the 360 left over make bars of 180. Landscape leaves 1920 - 607.5 = 1312.5, whose half,
// 656.25, is cut to 656.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFitTest,
    ::testing::Values(FitCase{"HalfSizePortrait", {540, 960}, 0.5f, {0, 0}},
                      FitCase{"WiderBarsBeside", {900, 960}, 0.5f, {180, 0}},
                      FitCase{"TallerBarsAboveAndBelow", {540, 1200}, 0.5f, {0, 120}},
                      FitCase{"Landscape", {1920, 1080}, 0.5625f, {656, 0}},
                      FitCase{"OddBarsRoundDown", {541, 960}, 0.5f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxTest, CanvasYUpMapsToPixelYDownAndBack) {
    const Letterbox box = Letterbox::fit({1080, 1920}, {900, 960});
    const Vec2 bottomLeft = box.toPixel(Vec2{0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 180);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960);
    const Vec2 topRight = box.toPixel(Vec2{1080, 1920});
    EXPECT_FLOAT_EQ(topRight.x, 720);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    // The way there and back rounds more than once, hence a tolerance instead of float equality.
    const Vec2 back = box.toCanvas(box.toPixel(Vec2{123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST(LetterboxTest, RectangleTopLeftCornerIsItsUpperEdgeInPixels) {
    const Letterbox box = Letterbox::fit({1080, 1920}, {540, 960});
    const engine::PixelRect r = box.toPixel(engine::Rect{100, 200, 300, 400});
    EXPECT_FLOAT_EQ(r.x, 50);
    // The rectangle's upper edge is at 200 + 400 = 600 in canvas units, so it lies (1920 - 600) ×
    // 0.5 = 660 pixels down.
    EXPECT_FLOAT_EQ(r.y, (1920 - 600) * 0.5f);
    EXPECT_FLOAT_EQ(r.width, 150);
    EXPECT_FLOAT_EQ(r.height, 200);
}

TEST(LetterboxTest, BarsAreNotCanvas) {
    // The canvas covers x from 180 to 720 here, so 100 and 800 fall in the bars.
    const Letterbox box = Letterbox::fit({1080, 1920}, {900, 960});
    EXPECT_FALSE(box.coversPixel({100, 480}));
    EXPECT_TRUE(box.coversPixel({450, 480}));
    EXPECT_FALSE(box.coversPixel({800, 480}));
}

TEST(LetterboxTest, EmptyWindowLeavesTheCanvasUnscaled) {
    // The plain ratio would be 0, and mapping a pixel back to the canvas would then divide by
    // zero.
    const Letterbox box = Letterbox::fit({1080, 1920}, {0, 0});
    EXPECT_FLOAT_EQ(box.scale, 1);
}

}  // namespace
