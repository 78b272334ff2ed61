#pragma once
// Sprite: a picture with a design size in pixels (row 0 at the top). Either its pixels are given
// (RGBA, design size), or it carries the recipe that paints it (SpritePainter records one) and
// no pixels at all: a backend paints it when it is first drawn, at the size it is shown, and
// keeps the upload in `texture`. A headless run never makes a pixel. Tools and tests that want
// the pixels call engine::paintSprite() (platform/ui/SpritePainter.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };
struct SpriteRecipe;

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // given pixels, 0xAABBGGRR (bytes R, G, B, A in memory)
    std::shared_ptr<const SpriteRecipe> recipe;  // how to paint it when `pixels` is empty
    mutable std::shared_ptr<void> texture;       // the backend's upload
    mutable int version = 0;  // bump after changing pixels so the backend uploads again
    // How a drawn picture samples its pixels. A bilinear, clamped picture one pixel wide is a
    // vertical gradient through its pixel centres, flat beyond the first and the last.
    TextureFilter filter = TextureFilter::Point;
    TextureWrap wrap = TextureWrap::Repeat;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
