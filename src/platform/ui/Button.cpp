/*
 * Keeps a button's press feedback: click() and setHeld() record the press, and tint() works out
 * the colour from that state whenever asked.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Button::onCreate() {
    if (targetGraphic == nullptr) targetGraphic = object().get<Graphic>();
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // The pressed colour outlasts the click by this long, even while scaled time stands still.
    pressedUntil_s_ = engine().clock().unscaledTime() + colors.fadeDuration_s;
    onClick.raise();
}

void Button::setHeld(bool held) {
    // A repeated hold must stop here, or it would record the shrunken scale as the rest scale: 1,
    // 0.94, then 0.8836.
    if (held == held_) return;
    held_ = held;
    SceneObject& o = object();
    if (held) {
        restScale_ = o.localScale();
        heldScale_ = restScale_ * kHeldScale;
        o.setLocalScale(heldScale_);
    } else if (o.localScale() == heldScale_) {
        o.setLocalScale(restScale_);
    }
}

void Button::onDisable() {
    setHeld(false);
}

Color Button::tint() const {
    Color c = colors.normal;
    if (!interactable) {
        c = colors.disabled;
    } else if (held_ || object().scene().engine().clock().unscaledTime() < pressedUntil_s_) {
        c = colors.pressed;
    }
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

}  // namespace engine
