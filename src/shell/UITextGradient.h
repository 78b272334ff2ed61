#pragma once
// Tints every glyph of its label with a two-colour gradient at an angle: 0 runs from m_color2 at
// the bottom to m_color1 at the top, 90 from left to right. Each glyph carries the whole gradient
// over its own quad, wherever it sits in the text.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Label.h"

namespace game {

class UITextGradient : public engine::Component, public engine::TextMeshModifier {
  public:
    engine::Color m_color1{1, 1, 1, 1};
    engine::Color m_color2{1, 1, 1, 1};
    float m_angle = 0;  // degrees, -180 to 180

    void modifyMesh(std::vector<engine::TextVertex>& vertices) override;
};

}  // namespace game
