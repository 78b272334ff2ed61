/*
 * Builds the gradient's two-pixel texture once in onCreate, and SetColor rewrites those same
 * pixels and hands the texture to the image.
 */
#include "shell/GradientBackground.h"

#include <array>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace game {
namespace {

// Red lands in the lowest byte and alpha in the highest. Each channel is clamped to 0..1 first, so
// it can't spill into its neighbour; adding 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128.
uint32_t packed(engine::Color c) {
    auto byte = [](float v) {
        const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint32_t>(clamped * 255 + 0.5f);
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

void GradientBackground::onCreate() {
    backgroundTexture = std::make_shared<engine::Sprite>();
    backgroundTexture->name = "gradient";
    backgroundTexture->width = 1;
    backgroundTexture->height = 2;
    backgroundTexture->pixels.assign(2, 0);
    backgroundTexture->wrap = engine::TextureWrap::Clamp;
    backgroundTexture->filter = engine::TextureFilter::Bilinear;
    SetColor(bottomColor, topColor);
}

void GradientBackground::SetColor(engine::Color color1, engine::Color color2) {
    // Before onCreate there is no texture to write to, so an early call changes nothing.
    if (!backgroundTexture) return;
    const std::array<engine::Color, 2> colors{color1, color2};
    // Row 0 is the top of the picture: the first colour goes into the bottom row.
    backgroundTexture->pixels[1] = packed(colors[0]);
    backgroundTexture->pixels[0] = packed(colors[1]);
    ++backgroundTexture->version;
    if (image != nullptr) image->texture = backgroundTexture;
}

}  // namespace game
