#pragma once
// CanvasGroup: an alpha multiplied into everything below it, and switches for its subtree: not
// interactable disables every button below; not blocking lets clicks pass through its graphics.
#include "platform/engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
