/*
 * Stops the match timer, if there is one, when the panel has opened; closing only logs.
 */
#include "shell/SettingsPamel2.h"

#include "platform/log/Log.h"
#include "scoring/timereffect.h"

namespace game {

void SettingsPamel2::openingEnd() {
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;
}

void SettingsPamel2::closingStart() {
    engine::Log::info("Close");
}

}  // namespace game
