/*
 * Supplies the match screen's pictures, some taken straight from the shared Art and the rest drawn
 * here with SpritePainter. The sparkle layers, pop-up backing and meter fill are each made on the
 * first call and kept in a function-local static, so later calls hand out references to the same
 * sprites. Callers must therefore treat them as shared and not change one for a single use.
 */
#include "scenes/MatchArt.h"

#include <cstdint>
#include <string>

#include "platform/ui/SpritePainter.h"
#include "scenes/Art.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vec2;

using kit::kWhite;
constexpr int kSparkleLayers = 3;

float toFloat(int v) {
    return static_cast<float>(v);
}

// A fixed little generator: the layers look scattered but are the same on every run.
class Scatter {
  public:
    // Multiplying spreads neighbouring seeds far apart, so layers seeded 7, 8 and 9 do not start
    // alike. Unsigned arithmetic wraps by definition, which keeps the sequence the same
    // everywhere.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, which a float holds exactly, so the result is at least 0 and
        // always below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

  private:
    std::uint32_t state_;
};

}  // namespace

std::vector<engine::SpriteRef> MatchArt::backgrounds() {
    Art& art = Art::shared();
    return {art.background(Backdrop::IndigoViolet), art.background(Backdrop::TealNavy),
            art.background(Backdrop::PlumCrimson), art.background(Backdrop::MidnightBlue)};
}

std::vector<engine::SpriteRef> MatchArt::sparkleLayers() {
    static const std::vector<engine::SpriteRef> layers = [] {
        std::vector<engine::SpriteRef> made;
        // Small and soft: stretched over the whole screen like the backgrounds.
        constexpr int w = 270, h = 480;
        for (int layer = 0; layer < kSparkleLayers; ++layer) {
            Scatter scatter(static_cast<std::uint32_t>(layer + 7));
            SpritePainter p(w, h);
            for (int i = 0; i < 26; ++i) {
                // Braces fix the order of the two calls, x before y. Reordering or adding calls to
                // next() changes every speck after that point.
                const Vec2 at{scatter.next() * w, scatter.next() * h};
                const float r = 2 + scatter.next() * 9;
                const float alpha = 0.03f + scatter.next() * 0.07f;
                p.circle(at, r, Paint::solid(kWhite.withAlpha(alpha)), r * 0.9f);
            }
            // A few crisp pin-points of light.
            for (int i = 0; i < 14; ++i) {
                const Vec2 at{scatter.next() * w, scatter.next() * h};
                p.circle(at, 0.8f, Paint::solid(kWhite.withAlpha(0.22f + scatter.next() * 0.2f)),
                         1.2f);
            }
            made.push_back(p.finish("sparkles/" + std::to_string(layer)));
        }
        return made;
    }();
    return layers;
}

engine::SpriteRef MatchArt::popupBacking() {
    static const engine::SpriteRef backing = [] {
        const int width = static_cast<int>(MatchLook::kPopupSize.x);
        const int height = static_cast<int>(MatchLook::kPopupSize.y);
        // With a 230 by 92 pop-up the face is 82 high and its radius 41, which makes the ends full
        // half circles. The gradient runs from 4 to h - 6 = 86, exactly the face's height.
        const float w = toFloat(width), h = toFloat(height), face = h - 10;
        SpritePainter p(width, height);
        // Painted first and 3 units lower than the face, so it shows as a shadow beneath it.
        p.roundedRect({4, 7}, {w - 8, face}, face / 2, Paint::solid(Color{0, 0, 0, 0.35f}), 8);
        p.roundedRect(
            {4, 4}, {w - 8, face}, face / 2,
            Paint::vertical(Color::hex(0x1C2147, 0.88f), Color::hex(0x0C0F24, 0.92f), 4, h - 6));
        p.roundedBorder({4, 4}, {w - 8, face}, face / 2, 2, Paint::solid(kWhite.withAlpha(0.2f)));
        return p.finish("popup-backing");
    }();
    return backing;
}

engine::SpriteRef MatchArt::boardDisc(int size) {
    // The board reads best with a soft disc: a white middle fading to a light rim.
    return Art::shared().daub(size);
}

engine::SpriteRef MatchArt::meterFill() {
    static const engine::SpriteRef fill = [] {
        const int width = static_cast<int>(MatchLook::kMeterFillSize.x);
        const int height = static_cast<int>(MatchLook::kMeterFillSize.y);
        const float w = toFloat(width), h = toFloat(height);
        SpritePainter p(width, height);
        p.roundedRect({0.5f, 0.5f}, {w - 1, h - 1}, h / 2,
                      Paint::vertical(Color::hex(0xFFE066), Color::hex(0xF08C00), 0, h));
        // The light edge is inset by 0.35 of the height at both ends, about 12 units of 34, to
        // stay inside the rounded ends.
        p.roundedRect({h * 0.35f, h * 0.14f}, {w - h * 0.7f, h * 0.3f}, h * 0.15f,
                      Paint::solid(kWhite.withAlpha(0.35f)), 2);
        return p.finish("meter-fill");
    }();
    return fill;
}

}  // namespace game
