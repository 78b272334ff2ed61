#pragma once
// The match's power-ups and their shared state: the meter level, the newest ball's weight, the
// free-daub flag and the game speed, plus the haptic pulses, sounds and star effect other
// components ask for. On creation it makes the match's first 21 stream draws (20 power-up kinds,
// then the background), before any card or ball exists. Haptics go through the global switch, so
// they are silent while it is off.
//
// Each frame a full meter offers the next power-up of the drawn sequence as its button and empties.
// The free daub (mark any one cell) and the bonus daub (pick one of up to four offered numbers)
// hold the clock while their ten-second countdown runs on real time; the time bonus adds 15 s.
// Either daub taken on a card with no unmarked cell ends at once, holding nothing.
// Power-ups end with play: once the match is over none can be taken and closing one never starts
// the clock again.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Haptics.h"
#include "platform/time/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class Image;
class Label;
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

class powerups : public engine::Component {
  public:
    static constexpr int kPowerupCount = 20;
    static constexpr int kKindCount = 3;  // 0 free daub, 1 bonus daub, 2 time bonus
    static constexpr int kFreeDaub = 0, kBonusDaub = 1, kTimeBonus = 2;
    static constexpr double kStarShown_s = 3;
    static constexpr float kTimeBonus_s = 15;
    static constexpr float kPanelIn_s = 0.1f, kPanelOut_s = 0.5f;  // OutExpo
    static constexpr float kTubeFade_s = 0.3f;
    static constexpr float kBonusPop_s = 0.5f, kBonusHold_s = 0.5f;  // the hold is real time
    static constexpr float kBonusFade_s = 0.5f, kBonusShrink_s = 1, kBonusReset_s = 0.1f;

    // --- The power-ups ---

    // The match's power-up sequence, drawn on creation: 20 kinds, each 0, 1 or 2.
    std::vector<std::int32_t> powerupList;
    // The next power-up to offer; after the twentieth the last kind comes again and again.
    std::int32_t currentindex = 0;
    // The kind at currentindex, refreshed every frame.
    std::int32_t powerup = 0;

    // Set by the scene. The buttons are indexed by kind; at most one shows at a time.
    engine::Ref<engine::Image> fillimage;
    std::array<engine::Ref<engine::SceneObject>, kKindCount> powerupbutton;
    engine::Ref<engine::Image> timebonusimage;
    engine::Ref<engine::CanvasGroup> freedaubpanel;
    engine::Ref<engine::Label> freedaubcountdownText;
    float freedaubcountdownDuration = 10;
    engine::Ref<engine::CanvasGroup> balldaubpanel;
    engine::Ref<engine::Label> balldaubcountdownText;
    float balldaubcountdownDuration = 10;

    // The countdowns: seconds left and whether they run (real time, so also while paused).
    float freedaubCountdown = 10;
    bool isCountingFreedaub = false;
    float balldaubCountdown = 10;
    bool isCountingBalldaub = false;

    // Set by the scene.
    engine::HapticClip powerhaptic;
    std::shared_ptr<engine::AudioClip> barfull, poweraudio;
    std::vector<engine::SpriteRef> Backgrounds;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::SceneObject> tutopanel;
    // The matches started on this device, this one included; 0 until the start step counts it.
    std::int32_t launchcount = 0;
    // The ball tube, looked up by name when it is faded.
    engine::Ref<engine::SceneObject> bingoBallsTubeViewObject;

    // Raised when a power-up is offered and when one is taken, with its kind.
    engine::Event<std::int32_t> PowerupOffered;
    engine::Event<std::int32_t> PowerupTaken;

    // --- The meter's shared state and the feedback ---

    // The match's component; only set while no live one is stored.
    inline static engine::Ref<powerups> instance;

    // The meter's level; 1 or more awards a power-up. It is what the last raise or drop set, at
    // once: every raise counts from it, never from the picture still moving towards it.
    float Stamina = 0;
    // The newest ball's remaining-time fill (0 to 1), written by the ball views.
    float lastballstamina = 0;
    // Armed free daub: the next tap on a cell is a free-daub mark.
    bool isfreedaub = false;

    // Set by the scene.
    engine::Ref<engine::SceneObject> starparticles;
    engine::HapticClip wronghaptic, pophaptic, bingohaptic;
    std::shared_ptr<engine::AudioClip> wrongaudio, popaudio, cmpleteaudio;

    // This object's player, taken on creation; every feedback clip plays once on it.
    engine::Ref<engine::AudioSource> audioo;

    // The game speed; whoever resumes play sets the time scale back to it. Never 0.
    float TimeScaleinGame = 1;

    // The 20 kinds drawn on creation, in award order.
    const std::vector<std::int32_t>& PowerupKinds() const { return powerupList; }
    // The index into Backgrounds drawn on creation; -1 before creation or with no pictures.
    std::int32_t BackgroundIndex() const { return backgroundIndex_; }

    // Offers the next power-up: its button replaces any still shown.
    void enablepowerup();
    // The buttons' actions.
    void freedaub();
    void bonusdaub();
    void timebonus();
    // Ends the free daub (its countdown ran out, or a cell took the free mark); disarms it too.
    void closefreedaub();
    // Ends the bonus daub (countdown out, a ball picked, or nothing to offer).
    void closebinusdaub();
    void deactivatebonusdaub();
    void hidetube();
    void showtube();
    // Play is over (time-out, a complete card, the player's end): no button stays, an open
    // power-up closes, and nothing starts the clock again.
    void EndWithPlay();
    bool PlayEnded() const { return playEnded_; }
    // The tutorial's close control: hides it and resumes at the match's speed.
    void closetutorial();

    // A pause over the whole match (its settings panel) holds the countdowns too: they stand
    // still until it is lifted. A power-up that ends meanwhile starts nothing behind the pause;
    // lifting it then resumes play at the game speed.
    void HoldCountdowns(bool held);
    // A free daub's or a ball pick's countdown is running (held or not).
    bool CountingDown() const { return isCountingFreedaub || isCountingBalldaub; }

    void completeaudios();
    void bingovibrate();
    void pophapticplay();
    void wornghaptic();
    // Shows the stars for 3 s of game time; overlapping calls each hide them at their own end.
    void StarAnimation();
    // Raises or drops the meter to `to` at once; its picture follows (OutCubic over `duration_s`
    // of game time, replacing a move still running). The tween belongs to this component, so it
    // outlives the cell or card that asked for it.
    void TweenStamina(float to, float duration_s);
    // Sets the meter and its picture at once; a move of the picture still running stops.
    void SetStamina(float value);
    // The level the meter's picture shows: Stamina, or on its way there.
    float ShownStamina() const { return shownStamina_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // The match's first 21 draws, and the time bonus picture made ready to pop in.
    void DrawPowerupsAndBackground();
    // The match's "difficult" parameter (0 to 3) sets the game speed; false when it is not a
    // whole number, which ends the start-up work.
    bool SetGameSpeedFromDifficulty();
    void playOnce(const std::shared_ptr<engine::AudioClip>& clip);
    void playHaptic(const engine::HapticClip& clip);
    engine::Routine ShowStars();
    // One frame of a running countdown; runs `onComplete` once when it reaches 0.
    void UpdateCountdown(float& countdown, engine::Label* countdownText, std::int32_t& shown,
                         float duration, void (powerups::*onComplete)());
    static void ShowCountdown(engine::Label* text, std::int32_t& shown, float seconds);
    // Fades a panel; a fade still running on it stops first, so a panel closed while it was
    // opening never finishes opening.
    void FadePanel(engine::CanvasGroup& panel, engine::Ref<engine::Tween>& fade, float to,
                   float duration_s, std::function<void()> done);
    void FadeTube(float to);
    // The clock runs again and the game speed returns, unless play is over.
    void ResumePlay();
    void PausePlay();
    bool PlayOn() const;
    void PlayTakenFeedback();
    void HideButtons();
    // Fades a power-up's panel out; its countdown stops once it is gone.
    void ClosePanel(const engine::Ref<engine::CanvasGroup>& panel, engine::Ref<engine::Tween>& fade,
                    bool& counting);

    std::int32_t backgroundIndex_ = -1;
    float shownStamina_ = 0;
    engine::Ref<engine::Tween> staminaTween_;
    engine::Ref<engine::Tween> freePanelFade_, ballPanelFade_;
    bool balldaubOpen_ = false;
    // Whether the card took taps before the bonus daub hid it.
    bool cardWasInteractable_ = true;
    bool playEnded_ = false;
    bool countdownsHeld_ = false;
    bool resumeOwed_ = false;  // a power-up ended while the countdowns were held
    // The last countdown second each label shows, so a frame rewrites it only when it changes.
    std::int32_t freeShown_ = -1, ballShown_ = -1;
};

}  // namespace game
