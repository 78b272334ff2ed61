#include "shell/SettingsPamel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

namespace game {
namespace {

float gameSpeed(engine::Engine& engine) {
    const powerups* p = powerups::instance.get();
    return p != nullptr ? p->TimeScaleinGame : engine.clock().timeScale();
}

}  // namespace

float SettingsPamel::stepDuration() const {
    return engine().clock().timeScale() > 0 ? kStep_s : 0;
}

void SettingsPamel::openingEnd() {
    pause();
}

void SettingsPamel::pause() {
    // A second opening while paused must not take the pause itself for the state to restore.
    if (!paused_) {
        heldTimeScale_ = engine().clock().timeScale();
        const timereffect* timer = timereffect::instance.get();
        heldTimerRunning_ = timer != nullptr && timer->timerIsRunning;
        paused_ = true;
    }
    engine().clock().setTimeScale(0);
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;
    if (powerups* meter = powerups::instance.get()) meter->HoldCountdowns(true);
}

void SettingsPamel::pauseAndShow() {
    const powerups* meter = powerups::instance.get();
    const bool counting = meter != nullptr && meter->CountingDown();
    if (engine().clock().timeScale() == 0 && !paused_ && !counting) return;
    // A panel caught closing opens again rather than hide with the match paused.
    stopSteps();
    pause();
    // At time scale 0 the opening's steps take no time.
    object().setActive(false);
    object().setActive(true);
}

void SettingsPamel::closingStart() {
    if (!paused_) return;
    paused_ = false;
    engine().clock().setTimeScale(heldTimeScale_);
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = heldTimerRunning_;
    // Last: a power-up that ended behind the panel resumes play over what held.
    if (powerups* meter = powerups::instance.get()) meter->HoldCountdowns(false);
}

void SettingsPamel::endgame() {
    // Ending the match resumes play even from a power-up's pause: the delayed end counts game
    // time, and the summary must follow.
    if (paused_) heldTimeScale_ = gameSpeed(engine());
    engine().clock().setTimeScale(gameSpeed(engine()));
    closesettings();
    invoke(kEndMatchDelay_s, [this] { endmatch(); });
}

}  // namespace game
