/*
 * Paints the game's sprites in code at the size asked for, and gives the colours and characters of
 * the five letter columns. A sprite method builds a key from its name and arguments and hands
 * cached() a painter. On a miss the painter draws its layers back to front on a SpritePainter, and
 * cache_ keeps the result for the next request with that key. Measures are mostly fractions of the
 * sprite's size, so shapes keep their proportions.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/SpritePainter.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vec2;

// In column order B, I, N, G, O; letterTextColor() and letterChar() rely on the same order, so a
// reordering must change them too.
constexpr std::array<Color, 5> kLetterColors = {Color::hex(0x0072B2), Color::hex(0xD55E00),
                                                Color::hex(0xE8E8E8), Color::hex(0x009E73),
                                                Color::hex(0xE69F00)};
using kit::kWhite;
constexpr Color kDarkInk = Color::hex(0x15171F);

Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Mixes colour only: the alpha comes from c, and that of `to` is ignored.
Color toward(Color c, Color to, float t) {
    return {engine::lerp(c.r, to.r, t), engine::lerp(c.g, to.g, t), engine::lerp(c.b, to.b, t),
            c.a};
}
Color clear(Color c, float alpha) {
    return c.withAlpha(alpha);
}

// Out-of-range columns take the nearest one, -1 becoming 0 and 7 becoming 4, so lookups by column
// stay inside their five entries.
size_t columnIndex(int column) {
    return static_cast<size_t>(std::clamp(column, 0, 4));
}

float f(int v) {
    return static_cast<float>(v);
}

}  // namespace

// Built on the first call and kept until the program ends, so a sprite painted for one caller
// serves the next.
Art& Art::shared() {
    static Art art;
    return art;
}

Color Art::letterColor(int column) {
    return kLetterColors[columnIndex(column)];
}

Color Art::letterTextColor(int column) {
    // White reads on the blue, vermillion and green; the light grey N and the orange O (2.3:1
    // with white) take near-black.
    const size_t c = columnIndex(column);
    return c == 2 || c == 4 ? kDarkInk : kWhite;
}

char Art::letterChar(int column) {
    return "BINGO"[columnIndex(column)];
}

// The key must name every argument that changes the picture, since a key already present returns
// its sprite without calling paint. paint runs before this returns, which is why the callers'
// lambdas may capture their arguments by reference.
engine::SpriteRef Art::cached(const std::string& key,
                              const std::function<engine::SpriteRef()>& paint) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    return cache_.emplace(key, paint()).first->second;
}

engine::SpriteRef Art::ball(int column, int diameter) {
    // Clamped before the key is built, so columns 4 and 7 share one cached ball.
    const size_t index = columnIndex(column);
    return cached("ball/" + std::to_string(index) + "/" + std::to_string(diameter), [&] {
        const float d = f(diameter), r = d * 0.46f;
        // The centre sits slightly high to leave room for the shadow: at diameter 100 the ball
        // runs from 2.5 to 94.5 down the sprite, the shadow's circle from 5.5 to 97.5.
        const Vec2 c{d / 2, d / 2 - d * 0.015f};
        const Color base = kLetterColors[index];
        SpritePainter p(diameter, diameter);
        p.circle(c + Vec2{0, d * 0.03f}, r, Paint::solid(clear(engine::Color{0, 0, 0}, 0.4f)),
                 d * 0.06f);
        // Lit from the upper left: bright there, the letter colour itself over most of the
        // ball, only a little darker at the far rim, so each letter keeps its colour.
        const Vec2 light = c + Vec2{-r * 0.35f, -r * 0.4f};
        // The light lies 0.53 r from the centre, so the far rim is 1.53 r from it, just inside the
        // gradient's 1.6 r, and gets nearly the full shading.
        p.circle(c, r,
                 Paint::radial(toward(base, kWhite, 0.3f), shade(base, 0.74f), light, r * 1.6f));
        p.ring(c, r - d * 0.012f, d * 0.024f, Paint::solid(clear(shade(base, 0.5f), 0.35f)), 1.5f);
        // A curved gloss across the top and a small glint low on the right.
        p.ellipse(c + Vec2{0, -r * 0.72f}, {r * 0.56f, r * 0.2f},
                  Paint::vertical(clear(kWhite, 0.55f), clear(kWhite, 0.0f), c.y - r * 0.92f,
                                  c.y - r * 0.52f),
                  2);
        p.circle(c + Vec2{r * 0.56f, r * 0.52f}, r * 0.07f, Paint::solid(clear(kWhite, 0.3f)), 2);
        return p.finish("ball");
    });
}

engine::SpriteRef Art::ballFace(int diameter) {
    return cached("face/" + std::to_string(diameter), [&] {
        const float d = f(diameter), r = d * 0.47f;
        const Vec2 c{d / 2, d / 2};
        SpritePainter p(diameter, diameter);
        p.circle(
            c, r,
            Paint::radial(kWhite, Color::hex(0xDCE1EA), c + Vec2{-r * 0.25f, -r * 0.3f}, r * 1.4f));
        p.ring(c, r - d * 0.02f, d * 0.04f, Paint::solid(clear(kDarkInk, 0.16f)), 1.5f);
        return p.finish("ball face");
    });
}

engine::SpriteRef Art::cell(int size) {
    return cached("cell/" + std::to_string(size), [&] {
        const float s = f(size), radius = s * 0.2f, m = s * 0.04f;
        SpritePainter p(size, size);
        // Three layers: shadow, grey edge, white face. At size 100 the edge runs from 6 to 95.6
        // and the face from 4 to 91.6, so the edge shows below the face as a strip about 4 high.
        p.roundedRect({m, m * 2.2f}, {s - 2 * m, s - 2.6f * m}, radius,
                      Paint::solid(clear(engine::Color{0, 0, 0}, 0.35f)), s * 0.05f);
        p.roundedRect({m, m * 1.5f}, {s - 2 * m, s - 2.6f * m}, radius,
                      Paint::solid(Color::hex(0xC3CAD8)));
        p.roundedRect({m, m}, {s - 2 * m, s - 3.1f * m}, radius,
                      Paint::vertical(kWhite, Color::hex(0xECEFF5), m, s - 2 * m));
        return p.finish("cell");
    });
}

engine::SpriteRef Art::cross(int size) {
    return cached("cross/" + std::to_string(size), [&] {
        const float s = f(size), r = s * 0.46f, arm = s * 0.2f, half = s * 0.075f;
        const Vec2 c{s / 2, s / 2};
        SpritePainter p(size, size);
        p.circle(c, r, Paint::solid(kWhite), 1.5f);
        p.circle(c, r - s * 0.07f, Paint::solid(kDarkInk), 1.5f);
        // Both strokes as one distance: the nearer of the two diagonals, capped at the arms.
        p.shape(
            [=](Vec2 q) {
                // Folding to absolute offsets makes the four arms one. The nearest spot on the
                // diagonal is (t, t), and less than `half` from it is inside: at size 100, offset
                // (20, 20) gives -7.5, while (30, 30) gives 14.1 - 7.5 = 6.6, outside. Capping t
                // rounds the ends.
                const float x = std::abs(q.x - c.x), y = std::abs(q.y - c.y);
                const float t = std::clamp((x + y) / 2, 0.0f, arm);
                return std::hypot(x - t, y - t) - half;
            },
            {0, 0}, {s, s}, Paint::solid(kWhite), 1.5f);
        return p.finish("cross");
    });
}

engine::SpriteRef Art::daub(int size) {
    return cached("daub/" + std::to_string(size), [&] {
        const float s = f(size), r = s * 0.45f;
        const Vec2 c{s / 2, s / 2};
        SpritePainter p(size, size);
        p.circle(
            c, r,
            Paint::radial(kWhite, Color::hex(0xC8C8C8), c + Vec2{-r * 0.3f, -r * 0.35f}, r * 1.5f));
        p.ring(c, r - s * 0.02f, s * 0.04f, Paint::solid(clear(kWhite, 0.55f)), 1.5f);
        return p.finish("daub");
    });
}

engine::SpriteRef Art::star(int size) {
    return cached("star/" + std::to_string(size), [&] {
        const float s = f(size), r = s * 0.46f;
        const Vec2 c{s / 2, s * 0.53f};
        SpritePainter p(size, size);
        p.star(c + Vec2{0, s * 0.025f}, r, Paint::solid(clear(engine::Color{0, 0, 0}, 0.35f)),
               0.47f, s * 0.05f);
        // A full-size brown star under a gold one at 0.86 of its radius: what the gold leaves
        // uncovered is the outline.
        p.star(c, r, Paint::solid(Color::hex(0xB86B00)), 0.47f);
        p.star(c, r * 0.86f,
               Paint::vertical(Color::hex(0xFFEA8C), Color::hex(0xF4A300), c.y - r, c.y + r * 0.7f),
               0.47f);
        // A soft sheen on the upper arm instead of a hard highlight.
        p.circle(c + Vec2{-r * 0.08f, -r * 0.42f}, r * 0.2f, Paint::solid(clear(kWhite, 0.28f)),
                 r * 0.25f);
        return p.finish("star");
    });
}

engine::SpriteRef Art::ring(int size, int thickness) {
    return cached("ring/" + std::to_string(size) + "/" + std::to_string(thickness), [&] {
        const float s = f(size), t = f(thickness);
        SpritePainter p(size, size);
        // At size 100 and thickness 10 the radius is 44, so a stroke centred on it covers 39 to
        // 49, 1 pixel clear of the sprite's edge.
        p.ring({s / 2, s / 2}, s / 2 - t / 2 - 1, t, Paint::solid(kWhite));
        return p.finish("ring");
    });
}

engine::SpriteRef Art::focusRing(int width, int height) {
    return cached("focusRing/" + std::to_string(width) + "x" + std::to_string(height), [&] {
        const float w = f(width), h = f(height), r = std::min(w, h) * 0.16f;
        SpritePainter p(width, height);
        // Margins and widths are in pixels at any size. The dark band covers 2 to 20 from the edge
        // and the yellow 6 to 16, so 4 pixels of dark remain on both sides of the yellow. The
        // inner radius is 4 less to keep the corners concentric.
        p.roundedBorder({2, 2}, {w - 4, h - 4}, r, 18, Paint::solid(Color::hex(0x111111)));
        p.roundedBorder({6, 6}, {w - 12, h - 12}, r - 4, 10, Paint::solid(Color::hex(0xFFE600)));
        return p.finish("focusRing");
    });
}

engine::SpriteRef Art::badge(int size) {
    return cached("badge/" + std::to_string(size), [&] {
        const float s = f(size);
        // The gradient spans the sprite, not a single part, so the gold parts share one run of
        // light from top to bottom.
        const Paint gold =
            Paint::vertical(Color::hex(0xFFE98A), Color::hex(0xE08E00), s * 0.12f, s * 0.9f);
        const Paint deep = Paint::solid(Color::hex(0xB5700A));
        SpritePainter p(size, size);
        p.ellipse({s * 0.5f, s * 0.9f}, {s * 0.3f, s * 0.05f},
                  Paint::solid(clear(engine::Color{0, 0, 0}, 0.35f)), s * 0.05f);
        // Handles first, so the bowl covers their inner halves.
        for (float x : {0.2f, 0.8f})
            p.ring({s * x, s * 0.32f}, s * 0.1f, s * 0.05f, deep);
        p.roundedRect({s * 0.44f, s * 0.58f}, {s * 0.12f, s * 0.18f}, s * 0.02f, deep);
        p.roundedRect({s * 0.36f, s * 0.72f}, {s * 0.28f, s * 0.06f}, s * 0.025f, gold);
        p.roundedRect({s * 0.27f, s * 0.78f}, {s * 0.46f, s * 0.11f}, s * 0.03f, deep);
        p.roundedRect({s * 0.29f, s * 0.79f}, {s * 0.42f, s * 0.07f}, s * 0.025f, gold);
        p.roundedRect({s * 0.22f, s * 0.12f}, {s * 0.56f, s * 0.28f}, s * 0.03f, gold);
        // As wide as the rectangle before it (0.22 to 0.78) and centred on its lower edge at 0.4,
        // so the straight sides run on into a round bowl.
        p.ellipse({s * 0.5f, s * 0.4f}, {s * 0.28f, s * 0.24f}, gold);
        p.roundedRect({s * 0.2f, s * 0.1f}, {s * 0.6f, s * 0.05f}, s * 0.025f, deep);
        p.star({s * 0.5f, s * 0.38f}, s * 0.12f, Paint::solid(clear(kWhite, 0.92f)));
        p.ellipse({s * 0.32f, s * 0.34f}, {s * 0.035f, s * 0.12f},
                  Paint::solid(clear(kWhite, 0.4f)), 2);
        return p.finish("badge");
    });
}

engine::SpriteRef Art::panel(int width, int height, int radius) {
    // The "x" and "/" keep the numbers apart: without them 12 by 3 and 1 by 23 could share a key.
    return cached("panel/" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                      std::to_string(radius),
                  [&] {
                      // The 12-pixel margin holds the shadow, so the visible panel is smaller than
                      // the sprite: at height 400 it covers 12 to 383.2. Layouts must allow for
                      // that.
                      const float w = f(width), h = f(height), r = f(radius), m = 12;
                      SpritePainter p(width, height);
                      p.roundedRect({m, m * 1.6f}, {w - 2 * m, h - 2.4f * m}, r,
                                    Paint::solid(clear(engine::Color{0, 0, 0}, 0.4f)), 20);
                      const Vec2 at{m, m}, size{w - 2 * m, h - 2.4f * m};
                      p.roundedRect(at, size, r,
                                    Paint::vertical(Color::hex(0x232A52, 0.86f),
                                                    Color::hex(0x10132B, 0.9f), m, h - m));
                      p.roundedBorder(
                          at, size, r, 3,
                          Paint::vertical(clear(kWhite, 0.22f), clear(kWhite, 0.06f), m, h * 0.5f));
                      return p.finish("panel");
                  });
}

engine::SpriteRef Art::button(int width, int height) {
    return cached("button/" + std::to_string(width) + "x" + std::to_string(height), [&] {
        // The lip is 0.08 of the height but at least 6 pixels, the minimum applying below a height
        // of 75. At height 100 it is 8 and the face runs from 6 to 86; the grey copy set lower by
        // the lip ends at 94 and shows as the button's thickness.
        const float w = f(width), h = f(height), m = 6, lip = std::max(6.0f, h * 0.08f);
        const float faceH = h - 2 * m - lip, r = faceH / 2;
        SpritePainter p(width, height);
        p.roundedRect({m, m + lip * 1.4f}, {w - 2 * m, faceH}, r,
                      Paint::solid(clear(engine::Color{0, 0, 0}, 0.35f)), 14);
        p.roundedRect({m, m + lip}, {w - 2 * m, faceH}, r, Paint::solid(Color::hex(0xA4ADBF)));
        p.roundedRect({m, m}, {w - 2 * m, faceH}, r,
                      Paint::vertical(kWhite, Color::hex(0xDDE2EB), m, m + faceH));
        p.roundedRect(
            {m + r * 0.5f, m + faceH * 0.08f}, {w - 2 * m - r, faceH * 0.4f}, r * 0.4f,
            Paint::vertical(clear(kWhite, 0.6f), clear(kWhite, 0.05f), m, m + faceH * 0.5f), 2);
        return p.finish("button");
    });
}

engine::SpriteRef Art::pill(int width, int height) {
    return cached("pill/" + std::to_string(width) + "x" + std::to_string(height), [&] {
        SpritePainter p(width, height);
        p.roundedRect({0.5f, 0.5f}, {f(width) - 1, f(height) - 1}, f(height) / 2,
                      Paint::solid(kWhite));
        return p.finish("pill");
    });
}

engine::SpriteRef Art::knob(int size) {
    return cached("knob/" + std::to_string(size), [&] {
        const float s = f(size), r = s * 0.4f;
        // Raised a little to leave space for the shadow below: at size 100 the knob ends at 87 and
        // the shadow's circle at 92.
        const Vec2 c{s / 2, s / 2 - s * 0.03f};
        SpritePainter p(size, size);
        p.circle(c + Vec2{0, s * 0.05f}, r, Paint::solid(clear(engine::Color{0, 0, 0}, 0.45f)),
                 s * 0.1f);
        p.circle(
            c, r,
            Paint::radial(kWhite, Color::hex(0xD5DAE4), c + Vec2{-r * 0.3f, -r * 0.4f}, r * 1.5f));
        p.ring(c, r - 1, 2, Paint::solid(clear(kDarkInk, 0.12f)), 1.5f);
        return p.finish("knob");
    });
}

engine::SpriteRef Art::gear(int size) {
    return cached("gear/" + std::to_string(size), [&] {
        const float s = f(size);
        const Vec2 c{s / 2, s / 2};
        const float body = s * 0.34f, tooth = s * 0.11f, hole = s * 0.14f;
        SpritePainter p(size, size);
        p.shape(
            [=](Vec2 q) {
                const Vec2 d = q - c;
                const float r = std::hypot(d.x, d.y);
                const float a = std::atan2(d.y, d.x);
                // Eight flat-topped teeth around the body, a hole in the middle.
                const float wave = std::clamp(std::cos(8 * a) * 2.2f, -1.0f, 1.0f);
                const float outer = r - (body + tooth * (wave + 1) / 2);
                // A point is inside when both terms are negative: short of the outline and beyond
                // the hole. At size 100, radius 20 gives -6, while radius 10 gives 4 and is left
                // out.
                return std::max(outer, hole - r);
            },
            {0, 0}, {s, s}, Paint::solid(kWhite), 1.5f);
        return p.finish("gear");
    });
}

engine::SpriteRef Art::vibration(bool on, int size) {
    return cached(std::string("vibration/") + (on ? "on/" : "off/") + std::to_string(size), [&] {
        const float s = f(size);
        SpritePainter p(size, size);
        const Vec2 phone{s * 0.36f, s * 0.56f};
        p.roundedBorder({(s - phone.x) / 2, (s - phone.y) / 2}, phone, s * 0.07f, s * 0.06f,
                        Paint::solid(kWhite), 1.5f);
        const float bar = s * 0.05f, h = s * 0.26f;
        // x is a bar's left edge, so the mirror of 0.14 is 1 - 0.14 - 0.05 = 0.81.
        for (const float x : {s * 0.14f, s * 0.81f})
            p.roundedRect({x, (s - h) / 2}, {bar, h}, bar / 2, Paint::solid(kWhite), 1.5f);
        if (!on) {
            const Vec2 a{s * 0.15f, s * 0.15f}, b{s * 0.85f, s * 0.85f};
            p.shape(
                [=](Vec2 q) {
                    const Vec2 ab = b - a, aq = q - a;
                    // t is how far along a to b the point projects; clamping it to 0..1 measures
                    // points past an end from that end, which rounds the stroke's tips.
                    const float t = std::clamp(
                        (aq.x * ab.x + aq.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
                    const Vec2 near = a + ab * t;
                    return std::hypot(q.x - near.x, q.y - near.y) - s * 0.045f;
                },
                {0, 0}, {s, s}, Paint::solid(Color::hex(0xFF6B5A)), 1.5f);
        }
        return p.finish("vibration");
    });
}

engine::SpriteRef Art::background(Backdrop backdrop) {
    struct Colors {
        Color top, bottom;
    };
    static constexpr std::array<Colors, 4> kBackdrops = {{
        {Color::hex(0x2A1F7A), Color::hex(0x7A2E9E)},  // indigo to violet
        {Color::hex(0x0E7C7B), Color::hex(0x0B1E4A)},  // teal to navy
        {Color::hex(0x4B1650), Color::hex(0xA3163A)},  // plum to crimson
        {Color::hex(0x0A0F2A), Color::hex(0x1F56B0)},  // midnight to blue
    }};
    // The enumerator's number picks the row, so the rows must follow Backdrop's order and a new
    // backdrop needs one of its own.
    const auto index = static_cast<size_t>(backdrop);
    return cached("background/" + std::to_string(index), [&] {
        // Small and smooth: it is stretched over the whole screen.
        const int w = 270, h = 480;
        const Colors c = kBackdrops[index];
        SpritePainter p(w, h);
        p.fill(Paint::vertical(c.top, c.bottom, 0, f(h)));
        p.ellipse(
            {w * 0.5f, h * 0.1f}, {w * 0.8f, h * 0.35f},
            Paint::radial(clear(kWhite, 0.13f), clear(kWhite, 0), {w * 0.5f, h * 0.1f}, w * 0.8f),
            2);
        // Positions are pixels of the 270 by 480 picture, so they must move if w or h changes.
        const std::array<Vec2, 6> glints = {
            {{40, 70}, {225, 130}, {70, 300}, {210, 380}, {135, 230}, {30, 430}}};
        for (size_t i = 0; i < glints.size(); ++i) {
            const float r = 14 + 9 * static_cast<float>(i % 3);
            p.circle(glints[i], r, Paint::solid(clear(kWhite, 0.035f)), r * 0.8f);
        }
        // Darker corners hold the eye on the middle.
        p.fill(Paint::radial(clear(engine::Color{0, 0, 0}, 0), clear(engine::Color{0, 0, 0}, 0.38f),
                             {w * 0.5f, h * 0.45f}, h * 0.62f));
        return p.finish("background");
    });
}

}  // namespace game
