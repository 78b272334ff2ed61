#pragma once
// Button: a clickable control tinting its target graphic with one of five state colours times
// the colour multiplier. A button that is not interactable shows its disabled colour and never
// fires; the tint changes over `fadeDuration_s`.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

class Graphic;

struct ButtonColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration_s = 0.1f;
};

class Button : public Component {
  public:
    bool interactable = true;
    ButtonColors colors;
    Graphic* targetGraphic = nullptr;  // the graphic on its own object when left empty
    // Its panel's one obvious action: a keyboard's focus goes to it whenever it comes into
    // reach (its panel opens), so Enter or Space presses it at once.
    bool mainAction = false;
    Event<> onClick;

    // The click as the pointer delivers it: fires only when interactable.
    void click();
    // The tint the target graphic is drawn with now.
    Color tint() const;

    static constexpr float kHeldScale = 0.94f;
    // Held down by a pointer (see PressTracker); letting go puts the scale back unless something
    // else (a pop tween) changed it meanwhile.
    void setHeld(bool held);
    bool held() const { return held_; }

  protected:
    void onCreate() override;
    void onDisable() override;

  private:
    double pressedUntil_s_ = -1;
    bool held_ = false;
    Vec3 restScale_{1, 1, 1}, heldScale_{1, 1, 1};
};

}  // namespace engine
