/*
 * Scales by the smaller axis ratio, so the whole canvas fits the output.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Vec2 canvas, Vec2 output) {
    Letterbox box;
    box.canvas = canvas;
    // An empty size keeps scale 1, so toCanvas does not divide by zero.
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) return box;
    box.scale = std::min(output.x / canvas.x, output.y / canvas.y);
    // Whole-pixel bars keep the canvas's edges crisp.
    box.offset = {std::floor((output.x - canvas.x * box.scale) / 2),
                  std::floor((output.y - canvas.y * box.scale) / 2)};
    return box;
}

}  // namespace engine
