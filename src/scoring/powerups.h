#pragma once
// The match's shared power-up state and feedback: the meter level, the newest ball's weight, the
// free-daub flag and the game speed, plus the haptic pulses, sounds and star effect other
// components ask for. Haptics go through the global switch, so they are silent while it is off.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/Haptics.h"
#include "platform/time/Routine.h"

namespace qm {
class AudioSource;
}

namespace quill {

class powerups : public qm::Component {
  public:
    static constexpr double kStarShown_s = 3;

    // The match's component; only set while no live one is stored.
    inline static qm::Ref<powerups> instance;

    // The meter; 1 or more awards a power-up.
    float Stamina = 0;
    // The newest ball's remaining-time fill (0 to 1), written by the ball views.
    float lastballstamina = 0;
    // Armed free daub: the next tap on a cell is a free-daub mark.
    bool isfreedaub = false;

    // Set by the scene.
    qm::Ref<qm::SceneObject> starparticles;
    qm::HapticClip wronghaptic, pophaptic, bingohaptic;
    std::shared_ptr<qm::AudioClip> wrongaudio, popaudio, cmpleteaudio;

    // This object's player, taken on creation; every feedback clip plays once on it.
    qm::Ref<qm::AudioSource> audioo;

    // The game speed; whoever resumes play sets the time scale back to it. Never 0.
    float TimeScaleinGame = 1;

    // --- The power-ups themselves (sequence, meter image, buttons, panels, countdowns, tutorial,
    // background choice and game speed from the difficulty) join here. ---

    void completeaudios();
    void bingovibrate();
    void pophapticplay();
    void wornghaptic();
    // Shows the stars for 3 s of game time; overlapping calls each hide them at their own end.
    void StarAnimation();

  protected:
    void onCreate() override;

  private:
    void playHaptic(const qm::HapticClip& clip);
    qm::Routine ShowStars();
};

}  // namespace quill
