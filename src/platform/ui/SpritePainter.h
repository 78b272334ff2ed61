#pragma once
// SpritePainter: records anti-aliased shapes and hands them over as a Sprite that carries the
// recipe, not pixels: the picture is painted only when something asks for its pixels
// (paintSprite), at any scale, so a headless run paints nothing and a window paints each picture
// at the size it is shown. Picture coordinates are design pixels, x right and y down from the
// top-left corner; every shape is laid over what is already there. `softness` is how many design
// pixels an edge takes to fade: 1 is a crisp anti-aliased edge (never less than one pixel
// painted), larger values make soft shadows and glows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {

// What a shape is filled with: one colour, a vertical gradient between two rows, or a radial
// gradient out from a point.
struct Paint {
    enum class Kind { Solid, Vertical, Radial };
    Kind kind = Kind::Solid;
    Color first{1, 1, 1, 1};   // solid; the top row; the centre
    Color second{1, 1, 1, 1};  // the bottom row; the rim
    Vec2 origin{};             // vertical: top row in y; radial: the centre
    float extent = 1;          // vertical: rows from top to bottom; radial: the radius

    static Paint solid(Color c) { return {Kind::Solid, c, c, {}, 1}; }
    static Paint vertical(Color top, Color bottom, float top_y, float bottom_y) {
        return {Kind::Vertical, top, bottom, {0, top_y}, bottom_y - top_y};
    }
    static Paint radial(Color centre, Color rim, Vec2 at, float radius) {
        return {Kind::Radial, centre, rim, at, radius};
    }
    Color at(Vec2 p) const;
};

// The shapes of one picture, in painting order.
struct SpriteRecipe {
    struct Shape {
        enum class Kind : std::uint8_t {
            Fill,
            Circle,
            Ellipse,
            Ring,
            RoundedRect,
            RoundedBorder,
            Star,
            Custom
        };
        Kind kind = Kind::Fill;
        std::array<float, 6> v{};  // the kind's numbers (centre, radii, corner, size...)
        Paint paint;
        float softness = 1;
        std::function<float(Vec2)> distance;  // Custom only: the slow path, one call a pixel
    };
    int width = 1, height = 1;
    std::vector<Shape> shapes;

    // A digest of everything that decides the pixels, for caches; 0 when a custom shape makes
    // the picture impossible to name.
    std::uint64_t key() const;
};

// A painted picture: RGBA bytes, 0xAABBGGRR, rows top to bottom.
struct SpritePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// The one call that paints a sprite: its pixels at `scale` times its design size (each side
// rounded, at least 1). Given pixels come back as they are, whatever the scale.
SpritePixels paintSprite(const Sprite& sprite, float scale = 1);
// A side of `designSide` pixels painted at `scale`.
int paintedSide(int designSide, float scale);
// How many pixels this process has painted so far (a headless match keeps it at 0).
long long paintedPixelCount();

class SpritePainter {
  public:
    SpritePainter(int width, int height);

    int width() const { return recipe_->width; }
    int height() const { return recipe_->height; }
    Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }

    void fill(const Paint& paint);
    void circle(Vec2 centre, float radius, const Paint& paint, float softness = 1);
    void ellipse(Vec2 centre, Vec2 radii, const Paint& paint, float softness = 1);
    void ring(Vec2 centre, float radius, float thickness, const Paint& paint, float softness = 1);
    void roundedRect(Vec2 topLeft, Vec2 size, float radius, const Paint& paint, float softness = 1);
    // A frame of `thickness` pixels just inside the rounded rectangle's edge.
    void roundedBorder(Vec2 topLeft, Vec2 size, float radius, float thickness, const Paint& paint,
                       float softness = 1);
    // A five-pointed star, one point straight up; innerRatio is the notch radius over the tip's.
    void star(Vec2 centre, float radius, const Paint& paint, float innerRatio = 0.45f,
              float softness = 1);
    // Any shape by its signed distance (negative inside), painted within [boundsMin, boundsMax].
    // Slower than the shapes above, and a picture that has one is never cached on disk.
    // Careful: `distance` runs when the picture is first drawn, long after this call returns,
    // so it must own what it reads (capture by value, never a reference to a local).
    void shape(std::function<float(Vec2)> distance, Vec2 boundsMin, Vec2 boundsMax,
               const Paint& paint, float softness = 1);

    // The picture so far at design size (paints it: for tests and tools).
    Color pixel(int x, int y) const;
    // Hands the recipe over as a sprite; the painter is empty afterwards.
    SpriteRef finish(std::string name);

  private:
    void add(SpriteRecipe::Shape shape);

    std::shared_ptr<SpriteRecipe> recipe_;
    mutable std::vector<Color> painted_;  // pixel()'s picture, made when first read
    mutable bool paintedValid_ = false;
};

}  // namespace engine
