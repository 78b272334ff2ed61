#pragma once
// The match's power-ups and their shared state: the meter level, the newest ball's weight, the
// free-daub flag and the game speed, plus the haptic pulses, sounds and star effect other
// components ask for. On creation it makes the match's first 21 stream draws (20 power-up kinds,
// then the background), before any card or ball exists. Haptics go through the global switch, so
// they are silent while it is off.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/Haptics.h"
#include "platform/time/Routine.h"
#include "platform/ui/Sprite.h"

namespace qm {
class AudioSource;
class Image;
}  // namespace qm

namespace quill {

class powerups : public qm::Component {
  public:
    static constexpr int kPowerupCount = 20;
    static constexpr int kKindCount = 3;  // 0 free daub, 1 bonus daub, 2 time bonus
    static constexpr double kStarShown_s = 3;

    // --- The power-ups ---

    // The match's power-up sequence, drawn on creation: 20 kinds, each 0, 1 or 2.
    std::vector<std::int32_t> powerupList;

    // Set by the scene.
    qm::Ref<qm::Image> timebonusimage;
    std::vector<qm::SpriteRef> Backgrounds;
    qm::Ref<qm::Image> Background;

    // --- The meter's shared state and the feedback ---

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

    // The 20 kinds drawn on creation, in award order.
    const std::vector<std::int32_t>& PowerupKinds() const { return powerupList; }
    // The index into Backgrounds drawn on creation; -1 before creation or with no pictures.
    std::int32_t BackgroundIndex() const { return backgroundIndex_; }

    // --- The rest of the power-ups (meter image, buttons, panels, countdowns, tutorial) join
    // here. ---

    void completeaudios();
    void bingovibrate();
    void pophapticplay();
    void wornghaptic();
    // Shows the stars for 3 s of game time; overlapping calls each hide them at their own end.
    void StarAnimation();
    // Tweens the meter to `to` (OutCubic, game time). The tween belongs to this component, so it
    // outlives the cell or card that asked for it.
    void TweenStamina(float to, float duration_s);
    // Ends the free daub; a cell calls it after a free-daub mark.
    void closefreedaub();

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // The match's first 21 draws, and the time bonus picture made ready to pop in.
    void DrawPowerupsAndBackground();
    // The match's "difficult" parameter (0 to 3) sets the game speed; false when it is not a
    // whole number, which ends the start-up work.
    bool SetGameSpeedFromDifficulty();
    void playOnce(const std::shared_ptr<qm::AudioClip>& clip);
    void playHaptic(const qm::HapticClip& clip);
    qm::Routine ShowStars();

    std::int32_t backgroundIndex_ = -1;
};

}  // namespace quill
