#pragma once
// Keeps its UI element square, its side the element's height at start, whatever a layout does.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qm {
class RectTransform;
}

namespace quill {

class boardder : public qm::Component {
  public:
    qm::RectTransform* rectTransform = nullptr;
    qm::Vec2 moss{};

    void SetSquareSize();

  protected:
    void onStart() override;
    void onUpdate() override { SetSquareSize(); }
};

}  // namespace quill
