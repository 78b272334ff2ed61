#pragma once
// SpritePainter: paints anti-aliased shapes into RGBA pixels and hands them over as a Sprite.
// Picture coordinates are pixels, x right and y down from the top-left corner; every shape is
// laid over what is already there. `softness` is how many pixels an edge takes to fade: 1 is a
// crisp anti-aliased edge, larger values make soft shadows and glows.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace qm {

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

class SpritePainter {
  public:
    SpritePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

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
    void shape(const std::function<float(Vec2)>& distance, Vec2 boundsMin, Vec2 boundsMax,
               const Paint& paint, float softness = 1);

    Color pixel(int x, int y) const;
    // Hands the picture over; the painter is empty afterwards.
    SpriteRef finish(std::string name);

  private:
    void blend(int x, int y, Color c, float coverage);

    int width_, height_;
    std::vector<Color> pixels_;
};

}  // namespace qm
