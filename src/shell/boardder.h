#pragma once
// Keeps its UI element square, its side the element's height at start, whatever a layout does.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class boardder : public engine::Component {
  public:
    engine::RectTransform* rectTransform = nullptr;
    engine::Vec2 moss{};

    void SetSquareSize();

  protected:
    void onStart() override;
    void onUpdate() override { SetSquareSize(); }
};

}  // namespace game
