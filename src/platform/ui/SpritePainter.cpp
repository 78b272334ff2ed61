/*
 * Records shapes as a recipe and later turns that recipe into packed pixels at a chosen scale. The
 * SpritePainter methods only append shapes; finish() hands the recipe to a sprite. Painting runs
 * the shapes in recorded order through Raster, which blends each over the last using a signed
 * distance, negative inside. Colours are then bled into clear neighbours and packed to bytes. The
 * recipe's key lets a cache recognise equal recipes, so whatever affects painting must also enter
 * the key.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace engine {
namespace {

using Shape = SpriteRecipe::Shape;
using Kind = SpriteRecipe::Shape::Kind;

// Shared by every raster in the process. Relaxed order is enough because the count is only a tally
// and guards no other data.
std::atomic<long long> gPainted{0};

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The clamp keeps a gradient flat beyond its two ends.
Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Projects the point on the line and clamps the result to the segment, so beyond an end the
// distance is to that end. A segment of no length is treated as a point, which avoids dividing by
// zero.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0;
    return length(pa - ba * h);
}

// Signed distance to the outline, negative inside. For a 10x6 box of radius 2, the centre gives q
// = (-3, -1), so the result is 0 - 1 - 2 = -3, the way to the nearest side. The radius is held to
// half the shorter side, where the ends become round.
float roundedBoxDistance(Vec2 p, Vec2 topLeft, Vec2 size, float radius) {
    const Vec2 half = size * 0.5f;
    const Vec2 centre = topLeft + half;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 q{std::abs(p.x - centre.x) - (half.x - r), std::abs(p.y - centre.y) - (half.y - r)};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Rounds half away from zero like lround, for the non-negative values a channel holds.
std::uint32_t toByte(float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Paints a recipe's shapes into straight-alpha float pixels at a scale of the design size.
class Raster {
  public:
    Raster(const SpriteRecipe& recipe, int width, int height, std::vector<Color>& pixels)
        : w_(width),
          h_(height),
          sx_(static_cast<float>(width) / static_cast<float>(recipe.width)),
          sy_(static_cast<float>(height) / static_cast<float>(recipe.height)),
          px_(pixels) {
        // Starts as clear white. The first colour blended onto a clear pixel replaces the white
        // fully, since a destination alpha of 0 gives it no weight.
        px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), Color{1, 1, 1, 0});
        for (const Shape& s : recipe.shapes)
            draw(s);
    }

  private:
    void draw(const Shape& s);

    // An opaque colour at half cover over a pixel of alpha 0.5 gives an alpha of 0.5 + 0.25 =
    // 0.75, with the new colour weighing two thirds and the old one third. The early returns also
    // keep the division away from zero.
    void blend(Color& d, Color c, float cover) {
        const float sa = c.a * cover;
        if (sa <= 0) return;
        const float outA = sa + d.a * (1 - sa);
        if (outA <= 0) return;
        // Straight alpha "over": colours weigh by how much of each reaches the result.
        const float dw = d.a * (1 - sa);
        const float inv = 1 / outA;
        d = {(c.r * sa + d.r * dw) * inv, (c.g * sa + d.g * dw) * inv, (c.b * sa + d.b * dw) * inv,
             outA};
    }

    // Every pixel whose centre's distance (in design units) puts it on the shape. A template,
    // so each shape's distance is inlined into its loop.
    template <class Distance>
    void cover(const Distance& distance, Vec2 boundsMin, Vec2 boundsMax, const Paint& paint,
               float softness) {
        const float scale = (sx_ + sy_) / 2;
        // At a reduced scale soft edges shrink with the picture, but an edge never gets sharper
        // than one painted pixel.
        const float soft = std::max({softness * scale, std::min(softness, 1.0f), 1e-3f});
        const bool smooth = softness > 1.5f;  // wide edges fade on a curve: shadows have no rim
        const float margin = std::max(soft, 1.0f);
        // Bounds come in design units and are widened by the margin in painted pixels, because
        // half of the soft edge lies outside the outline. Clipping to the picture keeps the row
        // pointer and index in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x * sx_ - margin)));
        const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y * sy_ - margin)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(boundsMax.x * sx_ + margin)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(boundsMax.y * sy_ + margin)));
        const float toPixels = scale / soft;
        long long painted = 0;
        for (int y = y0; y < y1; ++y) {
            Color* row = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
            const float py = (static_cast<float>(y) + 0.5f) / sy_;
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) / sx_, py};
                // A pixel centre right on the outline gets half cover. Cover reaches 1 half an
                // edge width inside and 0 the same way outside.
                float t = std::clamp(0.5f - distance(p) * toPixels, 0.0f, 1.0f);
                if (t <= 0) continue;
                if (smooth) t = t * t * (3 - 2 * t);
                blend(row[x], paint.at(p), t);
                ++painted;
            }
        }
        // Added once per shape, so the inner loop does no atomic work.
        gPainted.fetch_add(painted, std::memory_order_relaxed);
    }

    int w_, h_;
    float sx_, sy_;
    std::vector<Color>& px_;
};

// The meaning of each slot in v depends on the kind and must match what the SpritePainter method
// of that kind stores.
void Raster::draw(const Shape& s) {
    const auto& v = s.v;
    const Paint& paint = s.paint;
    switch (s.kind) {
        // Needs no distance, as every pixel is fully covered. It still blends, so a translucent
        // fill lets earlier shapes show through.
        case Kind::Fill: {
            for (int y = 0; y < h_; ++y) {
                Color* row = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
                const float py = (static_cast<float>(y) + 0.5f) / sy_;
                for (int x = 0; x < w_; ++x)
                    blend(row[x], paint.at({(static_cast<float>(x) + 0.5f) / sx_, py}), 1);
            }
            gPainted.fetch_add(static_cast<long long>(w_) * h_, std::memory_order_relaxed);
            return;
        }
        case Kind::Circle: {
            const Vec2 c{v[0], v[1]};
            const float r = v[2];
            cover([=](Vec2 p) { return length(p - c) - r; }, c - Vec2{r, r}, c + Vec2{r, r}, paint,
                  s.softness);
            return;
        }
        case Kind::Ellipse: {
            const Vec2 c{v[0], v[1]}, radii{v[2], v[3]};
            cover(
                [=](Vec2 p) {
                    // A close approximation of the true distance, exact on the axes.
                    const Vec2 q = p - c;
                    const float k0 = length({q.x / radii.x, q.y / radii.y});
                    const float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                    // With radii 4 and 2, a point 6 along the x axis gives 1.5 * 0.5 / 0.375 = 2,
                    // its true distance. At the centre k1 is 0, so the distance to the nearest
                    // edge is returned directly.
                    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
                },
                c - radii, c + radii, paint, s.softness);
            return;
        }
        case Kind::Ring: {
            const Vec2 c{v[0], v[1]};
            const float r = v[2], half = v[3] / 2, outer = r + half;
            // The thickness straddles the radius: with radius 10 and thickness 4 the band runs
            // from 8 to 12, and a point at 13 is 1 outside.
            cover([=](Vec2 p) { return std::abs(length(p - c) - r) - half; },
                  c - Vec2{outer, outer}, c + Vec2{outer, outer}, paint, s.softness);
            return;
        }
        case Kind::RoundedRect: {
            const Vec2 at{v[0], v[1]}, size{v[2], v[3]};
            const float radius = v[4];
            cover([=](Vec2 p) { return roundedBoxDistance(p, at, size, radius); }, at, at + size,
                  paint, s.softness);
            return;
        }
        case Kind::RoundedBorder: {
            const Vec2 at{v[0], v[1]}, size{v[2], v[3]};
            const float radius = v[4], thickness = v[5];
            cover(
                [=](Vec2 p) {
                    const float d = roundedBoxDistance(p, at, size, radius);
                    // The border lies wholly inside the outline. With thickness 2, a point 1 deep
                    // gives -1 and is on the border, while one 5 deep gives 3 and is in the hole.
                    return std::max(d, -d - thickness);
                },
                at, at + size, paint, s.softness);
            return;
        }
        case Kind::Star: {
            const Vec2 c{v[0], v[1]};
            const float radius = v[2], innerRatio = v[3];
            std::array<Vec2, 10> points;
            // Ten corners 36 degrees apart, outer and inner in turn. Subtracting the cosine puts
            // the first tip at the top, since y grows downwards here.
            for (size_t i = 0; i < points.size(); ++i) {
                const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                const float r = i % 2 == 0 ? radius : radius * innerRatio;
                points[i] = {c.x + r * std::sin(angle), c.y - r * std::cos(angle)};
            }
            cover(
                [&points](Vec2 p) {
                    float d = 1e9f;
                    bool inside = false;
                    // j trails i by one and starts at the last corner, so the closing edge is
                    // tested too.
                    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                        const Vec2 a = points[i], b = points[j];
                        d = std::min(d, segmentDistance(p, a, b));
                        // Counts the edges crossed by a ray from the point towards greater x; an
                        // odd count means inside. The first test passes only if the ends lie on
                        // different sides of p.y, so b.y - a.y is never zero in the division.
                        if ((a.y > p.y) != (b.y > p.y) &&
                            p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                            inside = !inside;
                        }
                    }
                    return inside ? -d : d;
                },
                c - Vec2{radius, radius}, c + Vec2{radius, radius}, paint, s.softness);
            return;
        }
        case Kind::Custom:
            // A free-form distance says nothing about its extent, so the caller's bounds limit
            // which pixels are visited, and parts of the shape well beyond them are not painted.
            cover(s.distance, {v[0], v[1]}, {v[2], v[3]}, paint, s.softness);
            return;
    }
}

// Careful: textures are filtered when scaled, and a clear pixel's colour bleeds into the edge
// next to it. Clear pixels within two of the picture take their painted neighbours' colour, so
// edges never darken. In place: `known` says which pass gave a pixel its colour (1: painted, 2:
// the first pass), and each pass reads only pixels known before it began.
void bleedAndPack(std::vector<Color>& px, int w, int h, std::vector<std::uint32_t>& out) {
    const auto index = [w](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    };
    std::vector<std::uint8_t> known(px.size());
    for (size_t i = 0; i < px.size(); ++i)
        known[i] = px[i].a > 0 ? 1 : 0;
    // Two passes reach two pixels out. Marking with the pass number keeps a colour found in this
    // pass from spreading again in the same pass.
    for (std::uint8_t pass = 2; pass <= 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[index(x, y)] != 0) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        const std::uint8_t k = known[index(nx, ny)];
                        if (k == 0 || k == pass) continue;
                        const Color c = px[index(nx, ny)];
                        r += c.r, g += c.g, b += c.b, n += 1;
                    }
                }
                if (n == 0) continue;
                // Alpha stays 0, so the pixel remains invisible and only its colour changes.
                px[index(x, y)] = {r / n, g / n, b / n, 0};
                known[index(x, y)] = pass;
            }
        }
    }
    out.resize(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const Color& c = px[i];
        // Red goes in the lowest byte and alpha in the highest, so opaque red packs to 0xFF0000FF.
        out[i] = toByte(c.r) | toByte(c.g) << 8 | toByte(c.b) << 16 | toByte(c.a) << 24;
    }
}

// Folds the bytes into the running value one at a time, so the order of the calls matters as much
// as their data.
void mixKey(std::uint64_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

Color Paint::at(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return first;
        case Kind::Vertical:
            // With origin 10 and extent 40, a point at y 30 is an even mix. A zero extent gives
            // the first colour everywhere, and a negative one runs the gradient the other way.
            return mix(first, second, extent != 0 ? (p.y - origin.y) / extent : 0);
        case Kind::Radial:
            return mix(first, second, extent != 0 ? length(p - origin) / extent : 0);
    }
    return first;
}

std::uint64_t SpriteRecipe::key() const {
    std::uint64_t h = 14695981039346656037ull;
    mixKey(h, &width, sizeof width);
    mixKey(h, &height, sizeof height);
    for (const Shape& s : shapes) {
        // A distance function cannot be hashed, so one custom shape leaves the whole recipe
        // without a key.
        if (s.kind == Kind::Custom) return 0;
        const Paint& p = s.paint;
        // Gathered into a plain float array, so no padding bytes can enter the key. A new field
        // that alters painting has to be added here too.
        const float numbers[] = {p.first.r,  p.first.g,  p.first.b,  p.first.a,
                                 p.second.r, p.second.g, p.second.b, p.second.a,
                                 p.origin.x, p.origin.y, p.extent,   s.softness};
        mixKey(h, &s.kind, sizeof s.kind);
        mixKey(h, &p.kind, sizeof p.kind);
        mixKey(h, s.v.data(), sizeof(float) * s.v.size());
        mixKey(h, numbers, sizeof numbers);
    }
    // Zero is reserved for recipes without a key, so a hash that happens to be zero is moved to 1.
    return h == 0 ? 1 : h;
}

SpritePixels paintSprite(const Sprite& sprite, float scale) {
    SpritePixels out;
    // Given pixels win over a recipe and are returned at their own size, whatever the scale.
    if (!sprite.pixels.empty() || !sprite.recipe) {
        out.width = sprite.width;
        out.height = sprite.height;
        out.pixels = sprite.pixels;
        return out;
    }
    const SpriteRecipe& recipe = *sprite.recipe;
    out.width = paintedSide(recipe.width, scale);
    out.height = paintedSide(recipe.height, scale);
    std::vector<Color> px;
    // The constructor does all the painting and fills px, so the temporary is finished with at
    // once.
    Raster(recipe, out.width, out.height, px);
    bleedAndPack(px, out.width, out.height, out.pixels);
    return out;
}

int paintedSide(int designSide, float scale) {
    // A side of 5 at scale 0.5 is 2.5 and rounds to 3. A side that would round to 0 becomes 1, so
    // a picture always has a pixel.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(designSide) * scale)));
}

long long paintedPixelCount() {
    return gPainted.load(std::memory_order_relaxed);
}

SpritePainter::SpritePainter(int width, int height) : recipe_(std::make_shared<SpriteRecipe>()) {
    // At least 1 each way, because Raster divides by the design size.
    recipe_->width = std::max(width, 1);
    recipe_->height = std::max(height, 1);
}

void SpritePainter::add(SpriteRecipe::Shape shape) {
    recipe_->shapes.push_back(std::move(shape));
    // Drops the picture pixel() had painted, which no longer shows every shape.
    paintedValid_ = false;
}

void SpritePainter::fill(const Paint& paint) {
    add({.kind = Kind::Fill, .paint = paint});
}

void SpritePainter::circle(Vec2 c, float r, const Paint& paint, float softness) {
    add({.kind = Kind::Circle, .v = {c.x, c.y, r}, .paint = paint, .softness = softness});
}

void SpritePainter::ellipse(Vec2 c, Vec2 radii, const Paint& paint, float softness) {
    add({.kind = Kind::Ellipse,
         .v = {c.x, c.y, radii.x, radii.y},
         .paint = paint,
         .softness = softness});
}

void SpritePainter::ring(Vec2 c, float r, float thickness, const Paint& paint, float softness) {
    add({.kind = Kind::Ring, .v = {c.x, c.y, r, thickness}, .paint = paint, .softness = softness});
}

void SpritePainter::roundedRect(Vec2 topLeft, Vec2 size, float radius, const Paint& paint,
                                float softness) {
    add({.kind = Kind::RoundedRect,
         .v = {topLeft.x, topLeft.y, size.x, size.y, radius},
         .paint = paint,
         .softness = softness});
}

void SpritePainter::roundedBorder(Vec2 topLeft, Vec2 size, float radius, float thickness,
                                  const Paint& paint, float softness) {
    add({.kind = Kind::RoundedBorder,
         .v = {topLeft.x, topLeft.y, size.x, size.y, radius, thickness},
         .paint = paint,
         .softness = softness});
}

void SpritePainter::star(Vec2 c, float radius, const Paint& paint, float innerRatio,
                         float softness) {
    add({.kind = Kind::Star,
         .v = {c.x, c.y, radius, innerRatio},
         .paint = paint,
         .softness = softness});
}

void SpritePainter::shape(std::function<float(Vec2)> distance, Vec2 boundsMin, Vec2 boundsMax,
                          const Paint& paint, float softness) {
    add({.kind = Kind::Custom,
         .v = {boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y},
         .paint = paint,
         .softness = softness,
         .distance = std::move(distance)});
}

// Paints the whole picture at design size on the first read after a change and reuses it after
// that, so alternating shapes and reads repaints each time. Outside the picture the answer is
// clear black.
Color SpritePainter::pixel(int x, int y) const {
    const int w = width(), h = height();
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    if (!paintedValid_) {
        Raster(*recipe_, w, h, painted_);
        paintedValid_ = true;
    }
    return painted_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

SpriteRef SpritePainter::finish(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = recipe_->width;
    sprite->height = recipe_->height;
    // The painter moves on to an empty recipe of the same size. Shapes added after this go to the
    // next sprite and cannot alter the finished one, which now holds the old recipe.
    auto next = std::make_shared<SpriteRecipe>();
    next->width = recipe_->width;
    next->height = recipe_->height;
    sprite->recipe = std::exchange(recipe_, std::move(next));
    painted_.clear();
    paintedValid_ = false;
    return sprite;
}

}  // namespace engine
