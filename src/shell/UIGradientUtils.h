#pragma once
// The arithmetic of the text gradient: a direction from an angle, and the matrix that takes a
// point of a rectangle to its place along that direction (0 at the near end, 1 at the far one).
#include <array>
#include <span>

#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace game {

struct UIGradientUtils {
    struct Matrix2x3 {
        float m00, m01, m02, m10, m11, m12;
        engine::Vec2 operator*(engine::Vec2 p) const {
            return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12};
        }
    };

    // The corners of a unit square in a text mesh's order: top left, top right, bottom right,
    // bottom left.
    static constexpr std::array<engine::Vec2, 4> ms_verticesPositions{
        engine::Vec2{0, 1}, engine::Vec2{1, 1}, engine::Vec2{1, 0}, engine::Vec2{0, 0}};
    static std::span<const engine::Vec2, 4> VerticePositions() { return ms_verticesPositions; }

    static engine::Vec2 RotationDir(float angle_deg);
    static Matrix2x3 LocalPositionMatrix(engine::Rect rect, engine::Vec2 dir);
};

}  // namespace game
