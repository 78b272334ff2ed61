#include "scenes/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/SpritePainter.h"
#include "scenes/Art.h"

namespace game {
namespace {

// The one place that reads an Art picture's pixels: Art pictures are recipes until painted.
engine::SpritePixels pixelsOf(const engine::SpriteRef& picture) {
    return engine::paintSprite(*picture);
}

float channel(uint32_t pixel, int index) {
    return static_cast<float>((pixel >> (8 * index)) & 0xFFu) / 255.0f;
}

// Lays `piece` over `canvas` with its top-left corner at (left, top), straight-alpha "over".
void layOver(engine::Sprite& canvas, const engine::SpritePixels& piece, int left, int top) {
    for (int y = 0; y < piece.height; ++y) {
        const int cy = top + y;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int x = 0; x < piece.width; ++x) {
            const int cx = left + x;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint32_t src = piece.pixels[static_cast<size_t>(y * piece.width + x)];
            uint32_t& dst = canvas.pixels[static_cast<size_t>(cy * canvas.width + cx)];
            const float sa = channel(src, 3), da = channel(dst, 3);
            const float outA = sa + da * (1 - sa);
            if (outA <= 0) continue;
            uint32_t out = static_cast<uint32_t>(std::lround(outA * 255)) << 24;
            for (int i = 0; i < 3; ++i) {
                const float c = (channel(src, i) * sa + channel(dst, i) * da * (1 - sa)) / outA;
                out |= static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255))
                       << (8 * i);
            }
            dst = out;
        }
    }
}

void layCentred(engine::Sprite& canvas, const engine::SpriteRef& picture, float centreX,
                float centreY) {
    const engine::SpritePixels piece = pixelsOf(picture);
    layOver(canvas, piece, static_cast<int>(std::lround(centreX - piece.width / 2.0f)),
            static_cast<int>(std::lround(centreY - piece.height / 2.0f)));
}

}  // namespace

engine::SpriteRef paintGameIcon(int size) {
    size = std::max(size, 1);
    auto icon = std::make_shared<engine::Sprite>();
    icon->name = "game icon";
    icon->width = size;
    icon->height = size;
    icon->pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    const float s = static_cast<float>(size);
    // The ball's own picture sits a little high in its square (room for its shadow); the face
    // and star follow its centre, and small icons keep the star large enough to read.
    Art& art = Art::shared();
    layCentred(*icon, art.ball(0, size), s / 2, s / 2);
    const float faceY = s * 0.485f;
    layCentred(*icon, art.ballFace(std::max(1, static_cast<int>(std::lround(s * 0.6f)))), s / 2,
               faceY);
    layCentred(*icon, art.star(std::max(1, static_cast<int>(std::lround(s * 0.46f)))), s / 2,
               faceY);
    return icon;
}

}  // namespace game
