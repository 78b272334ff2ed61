#include "core/ReadySteadyGoView.h"

#include "core/EventArgs.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "scoring/timereffect.h"

namespace game {

void ReadySteadyGoView::Hide() {
    object().setActive(false);
}

void ReadySteadyGoView::Show() {
    object().setActive(true);
    // Keeps running without effect once the three counts have sounded.
    invokeRepeating(0, kCountPeriod_s, [this] { playgogo(); });
}

void ReadySteadyGoView::playgogo() {
    if (playindex > 2) return;
    const auto index = static_cast<std::size_t>(playindex);
    // A scene that gave fewer than three clips stays silent for the missing ones.
    if (auddi && index < counts.size()) auddi->playOneShot(counts[index]);
    playindex += 1;
}

void ReadySteadyGoView::OnGo() {
    invoke(kGoSoundDelay_s, [this] { GO2(); });
}

void ReadySteadyGoView::GO2() {
    if (auddi) auddi->playOneShot(Gosound);
    invoke(kGoDelay_s, [this] { GO3(); });
}

void ReadySteadyGoView::GO3() {
    _go.raise(*this, EventArgs::Empty);
    if (timereffect::instance) timereffect::instance->timerIsRunning = true;
}

}  // namespace game
