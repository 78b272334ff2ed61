#pragma once
// Canvas: the root of a UI tree. Its rectangle is the reference resolution (1080 × 1920 portrait,
// y up, origin bottom-left in canvas units); backends scale it to the window. Canvases draw in
// order of `sortOrder`, then creation; higher is on top.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    int sortOrder = 0;
    Color background{0, 0, 0, 0};  // drawn under its tree when not transparent

  protected:
    void onAttached() override;
};

}  // namespace engine
