#include "scoring/powerups.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace quill {

void powerups::onCreate() {
    // A destroyed instance counts as none: its Ref reads empty.
    if (!instance) instance = this;
    audioo = object().get<qm::AudioSource>();

    // --- The power-up sequence and the background are drawn here, after the lines above and
    // before anything else draws from the match stream. ---
}

void powerups::completeaudios() {
    audioo->playOneShot(cmpleteaudio);
}

void powerups::bingovibrate() {
    playHaptic(bingohaptic);
}

void powerups::pophapticplay() {
    playHaptic(pophaptic);
    audioo->playOneShot(popaudio);
}

void powerups::wornghaptic() {
    playHaptic(wronghaptic);
    audioo->playOneShot(wrongaudio);
}

void powerups::StarAnimation() {
    startRoutine(ShowStars());
}

void powerups::playHaptic(const qm::HapticClip& clip) {
    engine().services().haptics->play(clip);
}

qm::Routine powerups::ShowStars() {
    starparticles->setActive(true);
    co_await qm::WaitSeconds{kStarShown_s};
    starparticles->setActive(false);
}

}  // namespace quill
