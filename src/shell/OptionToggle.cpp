/*
 * Keeps `on_` as a copy of the stored option: each enable reads it afresh, and Toggle flips it,
 * stores it and repaints. Either picture part may be missing.
 */
#include "shell/OptionToggle.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace game {

void OptionToggle::onEnable() {
    on_ = PlayerOptions::isOn(engine().prefs(), option);
    show();
}

void OptionToggle::Toggle() {
    on_ = !on_;
    PlayerOptions::set(engine(), option, on_);
    show();
}

void OptionToggle::show() {
    if (face != nullptr) face->color = on_ ? onColor : offColor;
    if (state != nullptr) {
        state->setText(on_ ? "ON" : "OFF");
        state->color = on_ ? onTextColor : offTextColor;
    }
}

}  // namespace game
