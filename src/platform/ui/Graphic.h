#pragma once
// Graphic: anything the UI draws. Its colour multiplies the picture; `raycastTarget` makes it
// catch clicks (the topmost target under the pointer gets the click, even when it is no button).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rect() const;
};

}  // namespace engine
