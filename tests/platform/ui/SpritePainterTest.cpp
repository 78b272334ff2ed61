// Pictures painted by code: shapes cover what they should with soft edges, gradients run from
// their first colour to their second, and the finished sprite is RGBA bytes with clear pixels
// that never darken a filtered edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/ui/SpritePainter.h"

namespace {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;

constexpr Color kOpaqueRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

uint8_t byteAt(const engine::SpritePixels& s, int x, int y, int channel) {
    const uint32_t p = s.pixels[static_cast<size_t>(y * s.width + x)];
    return static_cast<uint8_t>(p >> (8 * channel));
}

TEST(SpritePainterTest, CircleCoversItsInsideAndFadesOverOnePixelAtItsEdge) {
    SpritePainter p(40, 40);
    p.circle({20, 20}, 10.5f, Paint::solid(kOpaqueRed));
    EXPECT_FLOAT_EQ(p.pixel(20, 20).a, 1);
    EXPECT_FLOAT_EQ(p.pixel(20, 12).a, 1);  // 7.5 from the centre
    EXPECT_FLOAT_EQ(p.pixel(20, 5).a, 0);   // 14.5 from the centre
    EXPECT_GT(p.pixel(29, 20).a, 0.99f);    // its centre a pixel inside the rim
    EXPECT_GT(p.pixel(30, 20).a, 0.4f);     // its centre on the rim
    EXPECT_LT(p.pixel(30, 20).a, 0.6f);
}

TEST(SpritePainterTest, RingLeavesItsMiddleClear) {
    SpritePainter p(60, 60);
    p.ring({30, 30}, 20, 6, Paint::solid(kOpaqueRed));
    EXPECT_FLOAT_EQ(p.pixel(30, 30).a, 0);
    EXPECT_FLOAT_EQ(p.pixel(50, 30).a, 1);
    EXPECT_FLOAT_EQ(p.pixel(30, 10).a, 1);
    EXPECT_FLOAT_EQ(p.pixel(57, 30).a, 0);
}

TEST(SpritePainterTest, RoundedRectangleCutsItsCornersButFillsItsSides) {
    SpritePainter p(100, 60);
    p.roundedRect({0, 0}, {100, 60}, 20, Paint::solid(kOpaqueRed));
    EXPECT_FLOAT_EQ(p.pixel(0, 0).a, 0);
    EXPECT_FLOAT_EQ(p.pixel(99, 59).a, 0);
    EXPECT_FLOAT_EQ(p.pixel(50, 0).a, 1);
    EXPECT_FLOAT_EQ(p.pixel(0, 30).a, 1);
}

TEST(SpritePainterTest, StarHasItsTipUpAndNotchesClear) {
    SpritePainter p(100, 100);
    p.star({50, 50}, 45, Paint::solid(kOpaqueRed));
    EXPECT_FLOAT_EQ(p.pixel(50, 50).a, 1);
    EXPECT_GT(p.pixel(50, 9).a, 0.5f);      // the upper tip
    EXPECT_FLOAT_EQ(p.pixel(50, 94).a, 0);  // straight down is between two lower tips
    EXPECT_FLOAT_EQ(p.pixel(20, 20).a, 0);  // between the upper and upper-left tips
}

TEST(SpritePainterTest, VerticalGradientRunsTopToBottom) {
    SpritePainter p(4, 101);
    p.fill(Paint::vertical(kOpaqueRed, kBlue, 0, 101));
    EXPECT_NEAR(p.pixel(0, 0).r, 1, 0.01f);
    EXPECT_NEAR(p.pixel(0, 100).b, 1, 0.01f);
    EXPECT_NEAR(p.pixel(0, 50).r, 0.5f, 0.01f);
    EXPECT_NEAR(p.pixel(0, 50).b, 0.5f, 0.01f);
}

TEST(SpritePainterTest, RadialGradientRunsFromCentreToRim) {
    SpritePainter p(41, 41);
    p.fill(Paint::radial(kOpaqueRed, kBlue, {20.5f, 20.5f}, 20));
    EXPECT_NEAR(p.pixel(20, 20).r, 1, 0.01f);
    EXPECT_NEAR(p.pixel(20, 0).b, 1, 0.03f);
}

TEST(SpritePainterTest, TranslucentPaintOverOpaqueBlendsLikeGlass) {
    SpritePainter p(2, 2);
    p.fill(Paint::solid(kBlue));
    p.fill(Paint::solid(kOpaqueRed.withAlpha(0.25f)));
    const Color c = p.pixel(0, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_NEAR(c.r, 0.25f, 1e-4);
    EXPECT_NEAR(c.b, 0.75f, 1e-4);
}

TEST(SpritePainterTest, FinishedSpriteIsRgbaBytesAndClearPixelsTakeTheirNeighboursColour) {
    SpritePainter p(10, 4);
    p.roundedRect({0, 0}, {5, 4}, 0, Paint::solid(Color{1, 0.5f, 0, 1}));
    engine::SpriteRef sprite = p.finish("half");
    EXPECT_EQ(sprite->name, "half");
    EXPECT_TRUE(sprite->pixels.empty());  // a recipe until something asks for its pixels
    const engine::SpritePixels s = engine::paintSprite(*sprite);
    ASSERT_EQ(s.width, 10);
    ASSERT_EQ(s.pixels.size(), 40u);
    EXPECT_EQ(byteAt(s, 1, 1, 0), 255);  // R
    EXPECT_EQ(byteAt(s, 1, 1, 1), 128);  // G
    EXPECT_EQ(byteAt(s, 1, 1, 2), 0);    // B
    EXPECT_EQ(byteAt(s, 1, 1, 3), 255);  // A
    // Just beside the painted part: clear, but orange rather than black or white, so a filtered
    // edge fades out in its own colour.
    EXPECT_EQ(byteAt(s, 5, 1, 3), 0);
    EXPECT_EQ(byteAt(s, 5, 1, 0), 255);
    EXPECT_EQ(byteAt(s, 5, 1, 1), 128);
    // The painter is empty afterwards, ready for the next picture.
    EXPECT_FLOAT_EQ(p.pixel(1, 1).a, 0);
}

TEST(SpritePainterTest, APictureIsPaintedOnlyWhenAskedAndAtTheScaleAsked) {
    const long long before = engine::paintedPixelCount();
    SpritePainter p(100, 60);
    p.roundedRect({10, 10}, {80, 40}, 12, Paint::solid(kOpaqueRed));
    p.circle({50, 30}, 8, Paint::solid(kBlue));
    const engine::SpriteRef sprite = p.finish("badge");
    EXPECT_EQ(engine::paintedPixelCount(), before);
    EXPECT_EQ(sprite->width, 100);
    EXPECT_EQ(sprite->height, 60);

    const engine::SpritePixels full = engine::paintSprite(*sprite);
    const engine::SpritePixels half = engine::paintSprite(*sprite, 0.5f);
    EXPECT_GT(engine::paintedPixelCount(), before);
    ASSERT_EQ(half.width, 50);
    ASSERT_EQ(half.height, 30);
    // The same picture, smaller: blue in the middle, red around it, clear in the corners.
    for (const auto& [picture, k] : {std::pair{&full, 1}, std::pair{&half, 2}}) {
        EXPECT_EQ(byteAt(*picture, 50 / k, 30 / k, 2), 255);
        EXPECT_EQ(byteAt(*picture, 20 / k, 30 / k, 0), 255);
        EXPECT_EQ(byteAt(*picture, 20 / k, 30 / k, 3), 255);
        EXPECT_EQ(byteAt(*picture, 2 / k, 2 / k, 3), 0);
    }
}

TEST(SpritePainterTest, ARecipeIsNamedByWhatItPaints) {
    const auto keyOf = [](Color c, float radius) {
        SpritePainter p(40, 40);
        p.circle({20, 20}, radius, Paint::solid(c));
        return p.finish("disc")->recipe->key();
    };
    EXPECT_EQ(keyOf(kOpaqueRed, 10), keyOf(kOpaqueRed, 10));
    EXPECT_NE(keyOf(kOpaqueRed, 10), keyOf(kBlue, 10));
    EXPECT_NE(keyOf(kOpaqueRed, 10), keyOf(kOpaqueRed, 11));
    SpritePainter custom(40, 40);
    custom.shape([](engine::Vec2) { return -1.0f; }, {0, 0}, {40, 40}, Paint::solid(kOpaqueRed));
    EXPECT_EQ(custom.finish("any")->recipe->key(), 0u) << "a custom shape cannot be named";
}

TEST(SpritePainterTest, ShapesClipAtThePictureEdge) {
    SpritePainter p(10, 10);
    p.circle({0, 0}, 30, Paint::solid(kOpaqueRed));  // far larger than the picture
    EXPECT_FLOAT_EQ(p.pixel(9, 9).a, 1);
    EXPECT_FLOAT_EQ(p.pixel(-1, 0).a, 0);  // outside reads clear
}

}  // namespace
