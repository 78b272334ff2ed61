#pragma once
// PressTracker: gives each held pointer's button its pressed look from the frame the press lands.
// The button under a pointer going down is held until that pointer lifts or moves off it (a drag
// off a button releases it and never returns, as on a phone). It fires nothing: clicks still
// come from the window's release logic.
#include <map>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;
class Scene;

class PressTracker {
  public:
    void handle(Scene& scene, const PointerChange& change);
    // The button a pointer holds now, if any.
    Button* held(long pointer) const;

  private:
    std::map<long, Ref<Button>> held_;
};

}  // namespace engine
