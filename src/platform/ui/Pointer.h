#pragma once
// Pointer: what a press at a canvas point reaches. The topmost raycast target under the point
// takes it; the first button on that object or above it fires, if it and every canvas group
// above allow interaction. A dimmed backdrop therefore shields whatever lies under it.
#include <memory>

#include "platform/engine/Math.h"

namespace engine {

class Scene;
class Graphic;
class Button;

struct PointerHit {
    Graphic* target = nullptr;  // the topmost raycast target under the point
    Button* button = nullptr;   // the button that fires, if any
};

PointerHit raycast(Scene& scene, Vec2 canvasPoint);
// Routes a click; true when a button fired.
bool click(Scene& scene, Vec2 canvasPoint);

class Slider;

// A press that lands on a slider holds it: the value follows the pointer until the release,
// which then clicks nothing (the drag already set the value).
class PointerDrag {
  public:
    void press(Scene& scene, Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    // True when the press was holding a slider.
    bool release();
    Slider* held() const;

  private:
    Slider* slider_ = nullptr;
    std::shared_ptr<const struct Life> life_;
};

}  // namespace engine
