#include "scenes/GameIcon.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "scenes/Art.h"

namespace game {
namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const engine::Sprite& s, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(s.width - 1));
    const int y = static_cast<int>(fy * static_cast<float>(s.height - 1));
    const uint32_t p = s.pixels[static_cast<size_t>(y * s.width + x)];
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF), static_cast<int>(p >> 24)};
}

class GameIconTest : public ::testing::TestWithParam<int> {};

// Every size the menus use reads as the same icon: a blue ball, a white face, a gold star, and
// clear corners so it sits on any panel or dock.
TEST_P(GameIconTest, IsTheBlueBallWithAGoldStarOnClearCorners) {
    const int size = GetParam();
    const engine::SpriteRef icon = paintGameIcon(size);
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    ASSERT_EQ(icon->pixels.size(), static_cast<size_t>(size * size));
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
        EXPECT_EQ(at(*icon, x, y).a, 0) << "corner " << x << "," << y;

    const Rgba star = at(*icon, 0.5f, 0.5f);
    EXPECT_EQ(star.a, 255);
    EXPECT_GT(star.r, 200) << "gold";
    EXPECT_LT(star.b, 120) << "gold";

    // Down the ball's left side, between its rim and its face: the B column's blue.
    const Rgba ball = at(*icon, 0.12f, 0.5f);
    const engine::Color blue = Art::letterColor(0);
    EXPECT_EQ(ball.a, 255);
    EXPECT_GT(ball.b, ball.r + 40) << "blue, like " << blue.b;

    // The face ring between the star's arms at the bottom: near white.
    const Rgba face = at(*icon, 0.5f, 0.72f);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 200);
    EXPECT_GT(face.b, 200);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, GameIconTest, ::testing::Values(16, 48, 256),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

TEST(GameIconPainting, TheSameSizePaintsTheSamePixelsAndANonsenseSizeStillPaints) {
    EXPECT_EQ(paintGameIcon(32)->pixels, paintGameIcon(32)->pixels);
    const engine::SpriteRef tiny = paintGameIcon(0);
    EXPECT_EQ(tiny->width, 1);
    EXPECT_EQ(tiny->pixels.size(), 1u);
}

}  // namespace
}  // namespace game
