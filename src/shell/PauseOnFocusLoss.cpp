/*
 * Opens the settings panel when focus goes, unless no panel is set or play is over.
 */
#include "shell/PauseOnFocusLoss.h"

#include "platform/engine/SceneObject.h"
#include "scoring/timereffect.h"
#include "shell/SettingsPamel.h"

namespace game {

void PauseOnFocusLoss::onApplicationFocus(bool focused) {
    SettingsPamel* settings = panel.get();
    if (focused || settings == nullptr) return;
    const timereffect* timer = timereffect::instance.get();
    // Having no clock doesn't count as play being over, so the panel still opens then.
    if (timer != nullptr && timer->PlayOver()) return;
    settings->pauseAndShow();
}

}  // namespace game
