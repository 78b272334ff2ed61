/*
 * Turns an angle into a unit direction, and a rectangle with that direction into an affine map.
 */
#include "shell/UIGradientUtils.h"

#include <cmath>

namespace game {

engine::Vec2 UIGradientUtils::RotationDir(float angle_deg) {
    const float a = angle_deg * 0.017453292f;
    return {std::cos(a), std::sin(a)};
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(engine::Rect rect,
                                                                engine::Vec2 dir) {
    // Width and height must not be zero, as both divide below.
    const float cos = dir.x, sin = dir.y;
    const float w = rect.width, h = rect.height;
    const float ax = rect.x / w + 0.5f, ay = rect.y / h + 0.5f;
    // The second row takes the rectangle's centre to 0.5; for {0, 0, 1, 1} at 90 degrees it is 1,
    // 0, 0, which is x itself.
    return {cos / w, sin / h, -(ax * cos - ay * sin - 0.5f),
            sin / w, cos / h, -(ax * sin + ay * cos - 0.5f)};
}

}  // namespace game
