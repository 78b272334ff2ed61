#pragma once
// Sprite: a picture in RGBA pixels (row 0 at the top), made by code at start. A backend uploads
// it once and keeps its texture in `texture`; the pixels stay for headless reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;           // 0xAABBGGRR, i.e. bytes R, G, B, A in memory
    mutable std::shared_ptr<void> texture;  // the backend's upload of the pixels
    mutable int version = 0;  // bump after changing pixels so the backend uploads again
    // How a drawn picture samples its pixels. A bilinear, clamped picture one pixel wide is a
    // vertical gradient through its pixel centres, flat beyond the first and the last.
    TextureFilter filter = TextureFilter::Point;
    TextureWrap wrap = TextureWrap::Repeat;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace qm
