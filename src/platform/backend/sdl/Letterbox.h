#pragma once
// Letterbox: where the canvas sits in a window's pixels. The canvas is scaled to fit, keeping its
// shape, and centred; the bars beside or above it are not canvas. Canvas points have y up from
// the bottom-left corner, pixels have y down from the top-left corner.
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the top-left corner
};

struct Letterbox {
    Vec2 canvas{1080, 1920};
    float scale = 1;  // pixels per canvas unit
    Vec2 offset{};    // the canvas's top-left corner, in pixels

    static Letterbox fit(Vec2 canvas, Vec2 output);

    Vec2 toPixel(Vec2 canvasPoint) const {
        return {offset.x + canvasPoint.x * scale, offset.y + (canvas.y - canvasPoint.y) * scale};
    }
    Vec2 toCanvas(Vec2 pixel) const {
        return {(pixel.x - offset.x) / scale, canvas.y - (pixel.y - offset.y) / scale};
    }
    PixelRect toPixel(const Rect& r) const {
        const Vec2 topLeft = toPixel(Vec2{r.x, r.y + r.height});
        return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
    }
    PixelRect canvasArea() const { return toPixel(Rect{0, 0, canvas.x, canvas.y}); }
    bool coversPixel(Vec2 pixel) const {
        const Vec2 c = toCanvas(pixel);
        return c.x >= 0 && c.y >= 0 && c.x <= canvas.x && c.y <= canvas.y;
    }
};

}  // namespace engine
