/*
 * Supplies the menu panel's two hooks: the opening's end clears the timer's running flag, if there
 * is a timer, and closing only logs.
 */
#include "shell/SettingsPamel2.h"

#include "platform/log/Log.h"
#include "scoring/timereffect.h"

namespace quill {

void SettingsPamel2::openingEnd() {
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;
}

void SettingsPamel2::closingStart() {
    qm::Log::info("Close");
}

}  // namespace quill
