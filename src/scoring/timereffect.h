#pragma once
// The match clock. It counts real seconds while `timerIsRunning`, shows the time left, gives the
// one-minute and thirty-second warnings and the final countdown, and ends play at time-out: the
// card stops, the caller stops and the summary shows after the time-up animation (about 2.8 s).
// It also owns the two other ways into the summary: `showscore` (cards complete) and `endgame`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class AudioSource;
class Image;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class timereffect : public engine::Component {
  public:
    // The warning windows: each is half a second wide, just under its mark.
    static constexpr float kOneMinute_s = 60, kThirtySeconds_s = 30, kFinalCountdown_s = 11;
    static constexpr float kWindow_s = 0.5f;
    static constexpr float kPopUp_s = 1;             // scaled time, OutExpo
    static constexpr float kFade_s = 0.5f;           // scaled time
    static constexpr float kWarningHold_s = 0.5f;    // real time
    static constexpr float kTimeUpHold_s = 0.8f;     // real time
    static constexpr float kTrophyHold_s = 0.5f;     // real time
    static constexpr float kTrophyShrink_s = 0.5f;   // scaled time
    static constexpr float kCountdownHalf_s = 0.5f;  // times the time scale: one real second a step

    // Seconds left; a setting of the component. Raised by the time bonus.
    float timeRemaining = 120;
    bool timerIsRunning = false;
    engine::Ref<engine::Label> timeText;
    bool timeshown = false;
    bool timeshown2 = false;
    // The final countdown has been started; the time bonus clears it.
    bool timeshown3 = false;

    // The match's clock; only set while no live one is stored.
    inline static engine::Ref<timereffect> instance;

    // Set by the scene.
    engine::Ref<engine::Image> timerimage;
    engine::Ref<engine::Image> onemin;
    engine::Ref<engine::Image> thirtysec;
    engine::Ref<engine::Image> countdownobject;
    std::vector<engine::SpriteRef> countdownImages;
    // The next countdown picture; the time bonus resets it.
    std::int32_t currentImageIndex = 0;
    // The player on this object, taken on start.
    engine::Ref<engine::AudioSource> timesounds;
    std::shared_ptr<engine::AudioClip> timeup, countdown, oneminaudio, threesec;
    engine::Ref<engine::SceneObject> scoresummury;
    engine::Ref<engine::Image> wintrophy;
    engine::Color waringncolor{1, 0.76f, 0.2f, 1};
    engine::Color dangercolor{1, 0.3f, 0.3f, 1};

    void pause() { timerIsRunning = false; }
    void Unpause() { timerIsRunning = true; }
    // The cards-complete ending: the trophy, then the summary.
    void showscore();
    // The player's ending: the summary at once.
    void endgame();

    // The display's text for a number of seconds: "02:00" from a minute up, "59" below it.
    static std::string FormatTime(float timeToDisplay);
    void DisplayTime(float timeToDisplay);

    // The final countdown; public for the time bonus and tests.
    void StartCountdown();
    void StartScaleAnimation();
    // The time bonus: the final countdown may run again from its first picture. A step still in
    // flight ends without counting, so the new run shows each picture with its second.
    void RearmFinalCountdown();
    // Time-out, a complete card or the player ended play.
    bool PlayOver() const { return playOver_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void TimeOut();
    // Pops a warning picture up, holds it (real time), fades and shrinks it, then hides it.
    void PlayWarning(engine::Image& picture);
    // The first card the scene yields: pause the tube through it and, at time-out, end its input.
    void StopCard(bool endInput);
    void StopBallCaller();
    void ShowSummary();
    void ShrinkCountdownPicture(std::int32_t run);
    void StepCountdown(std::int32_t run);
    void EndPlay();

    bool playOver_ = false;
    // Which run of the final countdown the steps in flight belong to.
    std::int32_t countdownRun_ = 0;
};

}  // namespace game
