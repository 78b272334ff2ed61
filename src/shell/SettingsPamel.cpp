#include "shell/SettingsPamel.h"

#include "platform/engine/Engine.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

namespace quill {
namespace {

float gameSpeed(qm::Engine& engine) {
    const powerups* p = powerups::instance.get();
    return p != nullptr ? p->TimeScaleinGame : engine.clock().timeScale();
}

}  // namespace

float SettingsPamel::stepDuration() const {
    return kStep_s * engine().clock().timeScale();
}

void SettingsPamel::openingEnd() {
    // A second opening while paused must not take the pause itself for the state to restore.
    if (!paused_) {
        heldTimeScale_ = engine().clock().timeScale();
        const timereffect* timer = timereffect::instance.get();
        heldTimerRunning_ = timer != nullptr && timer->timerIsRunning;
        paused_ = true;
    }
    engine().clock().setTimeScale(0);
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;
}

void SettingsPamel::closingStart() {
    if (!paused_) return;
    paused_ = false;
    engine().clock().setTimeScale(heldTimeScale_);
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = heldTimerRunning_;
}

void SettingsPamel::endgame() {
    // Ending the match resumes play even from a power-up's pause: the delayed end counts game
    // time, and the summary must follow.
    if (paused_) heldTimeScale_ = gameSpeed(engine());
    engine().clock().setTimeScale(gameSpeed(engine()));
    closesettings();
    invoke(kEndMatchDelay_s, [this] { endmatch(); });
}

}  // namespace quill
