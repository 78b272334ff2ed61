/*
 * Multiplies the vertices' colours in place by a tint picked from each vertex's corner in its
 * quad, not from its position in the text.
 */
#include "shell/UITextGradient.h"

#include <algorithm>
#include <cmath>

#include "shell/UIGradientUtils.h"

namespace game {

void UITextGradient::modifyMesh(std::vector<engine::TextVertex>& vertices) {
    if (!enabled()) return;
    const engine::Vec2 dir = UIGradientUtils::RotationDir(m_angle);
    const UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix({0, 0, 1, 1}, dir);
    const auto corners = UIGradientUtils::VerticePositions();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Relies on four vertices per glyph, in the order of VerticePositions.
        const engine::Vec2 c = corners[i % 4];
        // Slanted angles overshoot: at 45 degrees the top right corner gives about 1.21 and the
        // bottom left -0.21, so they are held to 1 and 0.
        const float t = std::clamp(m.m10 * c.x + m.m11 * c.y + m.m12, 0.0f, 1.0f);
        const float tint[4] = {
            m_color2.r + t * (m_color1.r - m_color2.r), m_color2.g + t * (m_color1.g - m_color2.g),
            m_color2.b + t * (m_color1.b - m_color2.b), m_color2.a + t * (m_color1.a - m_color2.a)};
        for (size_t k = 0; k < 4; ++k) {
            const float v = std::clamp(vertices[i].color[k] / 255.0f * tint[k], 0.0f, 1.0f);
            // Halves go to the even neighbour, as the engine's colour conversion rounds.
            vertices[i].color[k] = static_cast<uint8_t>(std::nearbyint(v * 255));
        }
    }
}

}  // namespace game
