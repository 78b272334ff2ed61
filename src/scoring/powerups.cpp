#include "scoring/powerups.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "card/BingoCardView.h"
#include "card/RoundHalfToEven.h"
#include "core/GameSpeed.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/MatchPlatform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "scoring/timereffect.h"

namespace game {

void powerups::onCreate() {
    // A destroyed instance counts as none: its Ref reads empty.
    if (!instance) instance = this;
    audioo = object().get<engine::AudioSource>();
    DrawPowerupsAndBackground();
}

void powerups::onStart() {
    if (!SetGameSpeedFromDifficulty()) return;  // a broken difficulty ends the start-up work

    engine::Prefs& prefs = engine().prefs();
    launchcount = prefs.getInt("gameplayed", 0) + 1;
    prefs.setInt("gameplayed", launchcount);
    prefs.flush();

    // The device's first match: frozen behind the tutorial until its close control. Without a
    // panel there would be no way to resume, so nothing is frozen.
    if (launchcount == 1 && tutopanel) {
        tutopanel->setActive(true);
        engine().clock().setTimeScale(0);
    }

    for (std::int32_t kind : powerupList)
        engine::Log::info("super number is " + std::to_string(kind));
}

void powerups::onUpdate() {
    powerup = powerupList.empty() ? 0 : powerupList[static_cast<std::size_t>(currentindex)];
    if (fillimage) fillimage->setFillAmount(std::clamp(shownStamina_, 0.0f, 1.0f));
    if (Stamina >= 1) {
        enablepowerup();
        SetStamina(0);  // any excess over 1 is lost
    }

    // Held, a countdown keeps its label as it is.
    if (isCountingFreedaub) {
        if (!countdownsHeld_)
            UpdateCountdown(freedaubCountdown, freedaubcountdownText.get(), freeShown_,
                            freedaubcountdownDuration, &powerups::closefreedaub);
    } else {
        ShowCountdown(freedaubcountdownText.get(), freeShown_, freedaubcountdownDuration);
    }
    if (isCountingBalldaub) {
        if (!countdownsHeld_)
            UpdateCountdown(balldaubCountdown, balldaubcountdownText.get(), ballShown_,
                            balldaubcountdownDuration, &powerups::closebinusdaub);
    } else {
        ShowCountdown(balldaubcountdownText.get(), ballShown_, balldaubcountdownDuration);
    }
}

void powerups::UpdateCountdown(float& countdown, engine::Label* countdownText, std::int32_t& shown,
                               float duration, void (powerups::*onComplete)()) {
    if (countdown > 0) {
        // Real time, never capped: ten seconds are ten seconds of the wall clock.
        countdown -= engine().clock().realDeltaTime();
    } else {
        engine::Log::info("Countdown complete!");
        (this->*onComplete)();
        countdown = duration;
    }
    ShowCountdown(countdownText, shown, countdown);
}

void powerups::ShowCountdown(engine::Label* text, std::int32_t& shown, float seconds) {
    // Whole seconds, a half going to the even neighbour: a ten-second countdown reads 10 for
    // its first half second.
    const std::int32_t whole = RoundHalfToEven(static_cast<double>(seconds));
    if (text == nullptr || whole == shown) return;
    shown = whole;
    text->setText(std::to_string(whole));
}

void powerups::enablepowerup() {
    if (playEnded_) return;  // nothing more to take once the match is over
    playOnce(barfull);
    HideButtons();
    const std::int32_t kind = powerup;
    if (kind >= 0 && kind < kKindCount) {
        if (engine::SceneObject* button = powerupbutton[static_cast<std::size_t>(kind)].get())
            button->setActive(true);
    }
    if (currentindex < static_cast<std::int32_t>(powerupList.size()) - 1) currentindex += 1;
    PowerupOffered.raise(kind);
}

void powerups::HideButtons() {
    for (const engine::Ref<engine::SceneObject>& button : powerupbutton) {
        if (button) button->setActive(false);
    }
}

void powerups::freedaub() {
    if (!PlayOn()) return;
    BingoCardView* card = object().scene().findObjectOfType<BingoCardView>();
    if (card != nullptr && !card->HasUnmarkedCell()) {
        // Like a ball pick with nothing to offer, it ends at once: no panel over BINGO! and
        // nothing held, so the clock and the game speed stay as they are.
        engine::Log::warning("No unmarked cell left for the free daub.");
        PlayTakenFeedback();
        if (engine::SceneObject* button = powerupbutton[kFreeDaub].get()) button->setActive(false);
        PowerupTaken.raise(kFreeDaub);
        return;
    }
    PausePlay();
    PlayTakenFeedback();
    if (card != nullptr) card->Deactivatebingobutton();
    hidetube();
    isfreedaub = true;
    freedaubCountdown = freedaubcountdownDuration;
    if (engine::CanvasGroup* panel = freedaubpanel.get()) {
        panel->object().setActive(true);
        FadePanel(*panel, freePanelFade_, 1, kPanelIn_s, [this] {
            isCountingFreedaub = true;
            // Everything on game time stops; the countdown runs on real time.
            engine().clock().setTimeScale(0);
        });
    } else {
        isCountingFreedaub = true;
        engine().clock().setTimeScale(0);
    }
    if (engine::SceneObject* button = powerupbutton[kFreeDaub].get()) button->setActive(false);
    PowerupTaken.raise(kFreeDaub);
}

void powerups::closefreedaub() {
    // The free daub ends here, mark or no mark: a countdown run out leaves nothing armed.
    isfreedaub = false;
    ResumePlay();
    if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>())
        card->activatebingobutton();
    showtube();
    ClosePanel(freedaubpanel, freePanelFade_, isCountingFreedaub);
}

void powerups::ClosePanel(const engine::Ref<engine::CanvasGroup>& panel,
                          engine::Ref<engine::Tween>& fade, bool& counting) {
    // The countdown runs until the panel has faded out, reading 10 again meanwhile.
    engine::CanvasGroup* group = panel.get();
    if (group == nullptr) {
        counting = false;
        return;
    }
    FadePanel(*group, fade, 0, kPanelOut_s, [panel, &counting] {
        counting = false;
        if (panel) panel->object().setActive(false);
    });
}

void powerups::bonusdaub() {
    if (!PlayOn()) return;
    PausePlay();
    PlayTakenFeedback();
    balldaubCountdown = balldaubcountdownDuration;
    balldaubOpen_ = true;
    if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>()) {
        // Hidden while the balls are offered, and a hidden card takes no taps.
        if (auto* group = card->object().get<engine::CanvasGroup>()) {
            cardWasInteractable_ = group->interactable;
            group->alpha = 0;
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        card->ActivateSuperpower();
        deactivatebonusdaub();
        PowerupTaken.raise(kBonusDaub);
    } else {
        engine::Log::warning("BingoCardView not found!");
        PowerupTaken.raise(kBonusDaub);
    }
    // A card with nothing to offer has closed the bonus daub already: no panel then.
    if (!balldaubOpen_) return;
    if (engine::CanvasGroup* panel = balldaubpanel.get()) {
        panel->object().setActive(true);
        FadePanel(*panel, ballPanelFade_, 1, kPanelIn_s, [this] { isCountingBalldaub = true; });
    } else {
        isCountingBalldaub = true;
    }
}

void powerups::closebinusdaub() {
    balldaubOpen_ = false;
    ResumePlay();
    if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>()) {
        if (auto* group = card->object().get<engine::CanvasGroup>()) {
            group->alpha = 1;
            group->blocksRaycasts = true;
            // Time-out ends the card's input for good.
            group->interactable = cardWasInteractable_ && PlayOn();
        }
        card->DeactivateSuperpower();
    }
    ClosePanel(balldaubpanel, ballPanelFade_, isCountingBalldaub);
}

void powerups::deactivatebonusdaub() {
    if (engine::SceneObject* button = powerupbutton[kBonusDaub].get()) button->setActive(false);
}

void powerups::timebonus() {
    if (!PlayOn()) return;
    timereffect* timer = timereffect::instance.get();
    if (timer != nullptr) timer->RearmFinalCountdown();
    PlayTakenFeedback();
    if (timer != nullptr) timer->timeRemaining += kTimeBonus_s;  // running or not, as it was
    if (engine::SceneObject* button = powerupbutton[kTimeBonus].get()) button->setActive(false);
    PowerupTaken.raise(kTimeBonus);

    engine::Image* picture = timebonusimage.get();
    if (picture == nullptr) return;
    const engine::Ref<powerups> self(this);
    const engine::Ref<engine::Image> pic(picture);
    picture->object().setActive(true);
    engine::tweenScaleOrFade(picture->object(), 1, kBonusPop_s)
        .ease(engine::Ease::OutExpo)
        .onComplete([self, pic] {
            if (!self) return;
            self->invoke(
                kBonusHold_s,
                [pic] {
                    if (!pic) return;
                    engine::tweenAlpha(*pic, 0, kBonusFade_s);
                    engine::tweenScale(pic->object(), 0, kBonusShrink_s)
                        .ease(engine::Ease::OutExpo)
                        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
                        .onComplete([pic] {
                            if (!pic) return;
                            pic->object().setActive(false);
                            engine::tweenAlpha(*pic, 1, kBonusReset_s);  // ready for the next one
                        });
                },
                engine::TimeMode::Real);
        });
}

void powerups::hidetube() {
    FadeTube(0);
}

void powerups::showtube() {
    FadeTube(1);
}

void powerups::FadeTube(float to) {
    engine::SceneObject* tube = object().scene().find("BingoBallsTubeView");
    bingoBallsTubeViewObject = tube;
    if (tube == nullptr) return;
    if (auto* group = tube->get<engine::CanvasGroup>()) engine::tweenAlpha(*group, to, kTubeFade_s);
}

void powerups::EndWithPlay() {
    if (playEnded_) return;
    playEnded_ = true;
    HideButtons();
    const bool open = isfreedaub || isCountingFreedaub || balldaubOpen_ || isCountingBalldaub;
    if (isfreedaub || isCountingFreedaub) {
        isfreedaub = false;
        ClosePanel(freedaubpanel, freePanelFade_, isCountingFreedaub);
        showtube();
    }
    if (balldaubOpen_ || isCountingBalldaub) {
        balldaubOpen_ = false;
        if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>()) {
            if (auto* group = card->object().get<engine::CanvasGroup>()) group->alpha = 1;
            card->DeactivateSuperpower();
        }
        ClosePanel(balldaubpanel, ballPanelFade_, isCountingBalldaub);
    }
    // A power-up held the game: the ending's animations run on game time, so it moves again.
    // The clock stays as the ending left it.
    if (open) engine().clock().setTimeScale(TimeScaleinGame);
}

void powerups::closetutorial() {
    if (tutopanel) tutopanel->setActive(false);
    // The settings opened first (the window lost focus as the match loaded) and still hold the
    // game: their closing resumes it.
    if (!countdownsHeld_) engine().clock().setTimeScale(TimeScaleinGame);
}

bool powerups::PlayOn() const {
    if (playEnded_) return false;
    const timereffect* timer = timereffect::instance.get();
    return timer == nullptr || !timer->PlayOver();
}

void powerups::PausePlay() {
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = false;
}

void powerups::HoldCountdowns(bool held) {
    countdownsHeld_ = held;
    if (held || !resumeOwed_) return;
    resumeOwed_ = false;
    ResumePlay();
}

void powerups::ResumePlay() {
    if (!PlayOn()) return;
    // Under a pause over the match nothing may start running: lifting that pause resumes.
    if (countdownsHeld_) {
        resumeOwed_ = true;
        return;
    }
    if (timereffect* timer = timereffect::instance.get()) timer->timerIsRunning = true;
    engine().clock().setTimeScale(TimeScaleinGame);
}

void powerups::PlayTakenFeedback() {
    playOnce(poweraudio);
    playHaptic(powerhaptic);
}

void powerups::FadePanel(engine::CanvasGroup& panel, engine::Ref<engine::Tween>& fade, float to,
                         float duration_s, std::function<void()> done) {
    if (engine::Tween* running = fade.get()) running->kill(false);
    const engine::Ref<powerups> self(this);
    fade = engine::Ref<engine::Tween>(engine::tweenAlpha(panel, to, duration_s)
                                          .ease(engine::Ease::OutExpo)
                                          .onComplete([self, done = std::move(done)] {
                                              if (self) done();
                                          }));
}

void powerups::SetStamina(float value) {
    if (engine::Tween* running = staminaTween_.get()) running->kill(false);
    Stamina = value;
    shownStamina_ = value;
}

bool powerups::SetGameSpeedFromDifficulty() {
    const engine::MatchInfo match = engine().services().platform->currentMatch();
    const auto found = match.gameParams.find("difficult");
    if (found == match.gameParams.end()) {
        TimeScaleinGame = 1;
        engine().clock().setTimeScale(1);
        return true;
    }
    const std::string& text = found->second;
    std::int32_t difficulty = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), difficulty);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::error("The difficulty " + engine::quotedInput(text) +
                           " is not a whole number");
        return false;
    }
    // Any other whole number keeps the speed the match had: a usable one, never 0.
    if (difficulty >= 0 && difficulty <= 3) {
        TimeScaleinGame = kGameSpeeds[static_cast<std::size_t>(difficulty)];
        engine().clock().setTimeScale(TimeScaleinGame);
    }
    return true;
}

void powerups::DrawPowerupsAndBackground() {
    // careful: these are the match's first draws; cards and balls draw after them, so nothing may
    // be drawn here beyond these 21 values, nor in another order.
    engine::MatchPlatform& platform = *engine().services().platform;
    // randomRange(0, n) is exactly trunc(randomValue() × n) in single precision.
    for (int i = 0; i < kPowerupCount; ++i)
        powerupList.push_back(platform.randomRange(0, kKindCount));

    const auto count = static_cast<std::int32_t>(Backgrounds.size());
    const std::int32_t index = platform.randomRange(0, count);
    // With no pictures the draw is still made, so the stream stays in step; nothing is shown.
    if (count > 0) {
        backgroundIndex_ = index < 0 ? 0 : (index < count ? index : count - 1);
        if (Background)
            Background->sprite = Backgrounds[static_cast<std::size_t>(backgroundIndex_)];
    }

    if (timebonusimage) timebonusimage->object().setLocalScale({0, 0, 0});
}

void powerups::TweenStamina(float to, float duration_s) {
    if (engine::Tween* running = staminaTween_.get()) running->kill(false);
    // careful: the next mark may come before the picture arrives, and it must count from here.
    Stamina = to;
    staminaTween_ = engine::Ref<engine::Tween>(engine::tweenFloat(
                                                   life(), [this] { return shownStamina_; },
                                                   [this](float value) { shownStamina_ = value; },
                                                   to, duration_s, engine())
                                                   .ease(engine::Ease::OutCubic));
}

void powerups::completeaudios() {
    playOnce(cmpleteaudio);
}

void powerups::bingovibrate() {
    playHaptic(bingohaptic);
}

void powerups::pophapticplay() {
    playHaptic(pophaptic);
    playOnce(popaudio);
}

void powerups::wornghaptic() {
    playHaptic(wronghaptic);
    playOnce(wrongaudio);
}

void powerups::StarAnimation() {
    startRoutine(ShowStars());
}

void powerups::playOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    // An object without a player stays silent rather than failing the mark that asked.
    if (audioo) audioo->playOneShot(clip);
}

void powerups::playHaptic(const engine::HapticClip& clip) {
    engine().services().haptics->play(clip);
}

engine::Routine powerups::ShowStars() {
    starparticles->setActive(true);
    co_await engine::WaitSeconds{kStarShown_s};
    starparticles->setActive(false);
}

}  // namespace game
