#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float coverage(float distance, float softness) {
    const float s = std::max(softness, 1e-3f);
    const float t = std::clamp(0.5f - distance / s, 0.0f, 1.0f);
    // Wide edges fade on a smooth curve, so shadows have no visible rim.
    return s > 1.5f ? t * t * (3 - 2 * t) : t;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0;
    return length(pa - ba * h);
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color Paint::at(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return first;
        case Kind::Vertical:
            return mix(first, second, extent != 0 ? (p.y - origin.y) / extent : 0);
        case Kind::Radial:
            return mix(first, second, extent != 0 ? length(p - origin) / extent : 0);
    }
    return first;
}

SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{1, 1, 1, 0}) {}

void SpritePainter::blend(int x, int y, Color c, float cover) {
    const float sa = c.a * cover;
    if (sa <= 0) return;
    Color& d =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    // Straight alpha "over": colours weigh by how much of each reaches the result.
    const float dw = d.a * (1 - sa);
    d = {(c.r * sa + d.r * dw) / outA, (c.g * sa + d.g * dw) / outA, (c.b * sa + d.b * dw) / outA,
         outA};
}

void SpritePainter::fill(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            blend(x, y, paint.at({x + 0.5f, y + 0.5f}), 1);
    }
}

void SpritePainter::shape(const std::function<float(Vec2)>& distance, Vec2 boundsMin,
                          Vec2 boundsMax, const Paint& paint, float softness) {
    const float margin = std::max(softness, 1.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y - margin)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(boundsMax.x + margin)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(boundsMax.y + margin)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cover = coverage(distance(p), softness);
            if (cover > 0) blend(x, y, paint.at(p), cover);
        }
    }
}

void SpritePainter::circle(Vec2 c, float r, const Paint& paint, float softness) {
    shape([=](Vec2 p) { return length(p - c) - r; }, c - Vec2{r, r}, c + Vec2{r, r}, paint,
          softness);
}

void SpritePainter::ellipse(Vec2 c, Vec2 radii, const Paint& paint, float softness) {
    shape(
        [=](Vec2 p) {
            // A close approximation of the true distance, exact on the axes.
            const Vec2 q = p - c;
            const float k0 = length({q.x / radii.x, q.y / radii.y});
            const float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
        },
        c - radii, c + radii, paint, softness);
}

void SpritePainter::ring(Vec2 c, float r, float thickness, const Paint& paint, float softness) {
    const float outer = r + thickness / 2;
    shape([=](Vec2 p) { return std::abs(length(p - c) - r) - thickness / 2; },
          c - Vec2{outer, outer}, c + Vec2{outer, outer}, paint, softness);
}

namespace {

float roundedBoxDistance(Vec2 p, Vec2 topLeft, Vec2 size, float radius) {
    const Vec2 half = size * 0.5f;
    const Vec2 centre = topLeft + half;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 q{std::abs(p.x - centre.x) - (half.x - r), std::abs(p.y - centre.y) - (half.y - r)};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

void SpritePainter::roundedRect(Vec2 topLeft, Vec2 size, float radius, const Paint& paint,
                                float softness) {
    shape([=](Vec2 p) { return roundedBoxDistance(p, topLeft, size, radius); }, topLeft,
          topLeft + size, paint, softness);
}

void SpritePainter::roundedBorder(Vec2 topLeft, Vec2 size, float radius, float thickness,
                                  const Paint& paint, float softness) {
    shape(
        [=](Vec2 p) {
            const float d = roundedBoxDistance(p, topLeft, size, radius);
            return std::max(d, -d - thickness);
        },
        topLeft, topLeft + size, paint, softness);
}

void SpritePainter::star(Vec2 c, float radius, const Paint& paint, float innerRatio,
                         float softness) {
    std::array<Vec2, 10> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? radius : radius * innerRatio;
        points[i] = {c.x + r * std::sin(angle), c.y - r * std::cos(angle)};
    }
    shape(
        [points](Vec2 p) {
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                d = std::min(d, segmentDistance(p, a, b));
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside ? -d : d;
        },
        c - Vec2{radius, radius}, c + Vec2{radius, radius}, paint, softness);
}

Color SpritePainter::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

SpriteRef SpritePainter::finish(std::string name) {
    // Careful: textures are filtered when scaled, and a clear pixel's colour bleeds into the edge
    // next to it. Clear pixels near the picture take their painted neighbours' colour, so edges
    // never darken.
    const auto index = [this](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    };
    std::vector<bool> known(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
        known[i] = pixels_[i].a > 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Color> next = pixels_;
        std::vector<bool> nextKnown = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (known[index(x, y)]) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
                        if (!known[index(nx, ny)]) continue;
                        const Color c = pixels_[index(nx, ny)];
                        r += c.r, g += c.g, b += c.b, n += 1;
                    }
                }
                if (n == 0) continue;
                next[index(x, y)] = {r / n, g / n, b / n, 0};
                nextKnown[index(x, y)] = true;
            }
        }
        pixels_ = std::move(next);
        known = std::move(nextKnown);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width_;
    sprite->height = height_;
    sprite->pixels.reserve(pixels_.size());
    for (const Color& c : pixels_) {
        sprite->pixels.push_back(
            static_cast<uint32_t>(toByte(c.r)) | static_cast<uint32_t>(toByte(c.g)) << 8 |
            static_cast<uint32_t>(toByte(c.b)) << 16 | static_cast<uint32_t>(toByte(c.a)) << 24);
    }
    pixels_.assign(pixels_.size(), Color{1, 1, 1, 0});
    return sprite;
}

}  // namespace qm
