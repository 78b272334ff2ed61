#include "scoring/timereffect.h"

#include <charconv>
#include <cmath>

#include "card/BingoCardView.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "scoring/powerups.h"

namespace game {
namespace {

constexpr engine::Vec3 kHidden{0, 0, 0};

}  // namespace

void timereffect::onCreate() {
    // A destroyed instance counts as none: its Ref reads empty.
    if (!instance) instance = this;
}

void timereffect::onStart() {
    timesounds = object().get<engine::AudioSource>();
    // The pictures stay as the scene left them; each is shown only when it is used.
    for (const engine::Ref<engine::Image>& picture : {onemin, thirtysec, timerimage, wintrophy}) {
        if (picture) picture->object().setLocalScale(kHidden);
    }
}

void timereffect::onUpdate() {
    // The value from before this frame's count.
    DisplayTime(timeRemaining);

    if (timerIsRunning) {
        if (timeRemaining > 0) {
            // Real time, never capped: a stall does not make the two minutes longer.
            timeRemaining -= engine().clock().realDeltaTime();
        } else {
            TimeOut();
        }
    }

    // The windows are tested whether or not the clock runs: a warning due while a power-up holds
    // the clock is still given.
    if (timeRemaining > kOneMinute_s - kWindow_s && timeRemaining < kOneMinute_s && !timeshown) {
        timeshown = true;
        engine::Log::info("HalfTime");
        if (timesounds) timesounds->playOneShot(oneminaudio);
        if (onemin) PlayWarning(*onemin);
    }
    if (timeRemaining > kThirtySeconds_s - kWindow_s && timeRemaining < kThirtySeconds_s &&
        !timeshown2) {
        timeshown2 = true;
        engine::Log::info("30 sec");
        if (timesounds) timesounds->playOneShot(threesec);
        if (thirtysec) PlayWarning(*thirtysec);
    }
    if (timeRemaining > kFinalCountdown_s - kWindow_s && timeRemaining < kFinalCountdown_s &&
        !timeshown3) {
        timeshown3 = true;
        engine::Log::info("10 sec");
        StartCountdown();
    }

    // From 60 s up the colour is left alone: a time bonus over a minute keeps the warning colour.
    if (timeText) {
        if (timeRemaining < kOneMinute_s) timeText->color = waringncolor;
        if (timeRemaining < kThirtySeconds_s) timeText->color = dangercolor;
    }
}

std::string timereffect::FormatTime(float timeToDisplay) {
    // Written by hand, not with snprintf: the clock is written every frame.
    const auto append = [](std::string& text, long value, bool twoDigits) {
        if (twoDigits && value >= 0 && value < 10) text += '0';
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
    };
    std::string text;
    if (timeToDisplay < kOneMinute_s) {
        // Never a negative number: the last frames before time-out may count past 0.
        const auto seconds = static_cast<long>(std::floor(timeToDisplay));
        append(text, seconds < 0 ? 0L : seconds, false);
    } else {
        const auto minutes = static_cast<long>(std::floor(timeToDisplay / 60));
        const auto seconds = static_cast<long>(std::floor(std::fmod(timeToDisplay, 60.0f)));
        append(text, minutes, true);
        text += ':';
        append(text, seconds, true);
    }
    return text;
}

void timereffect::DisplayTime(float timeToDisplay) {
    if (!timeText) return;
    std::string text = FormatTime(timeToDisplay);
    if (text != timeText->text()) timeText->setText(std::move(text));
}

void timereffect::PlayWarning(engine::Image& picture) {
    const engine::Ref<timereffect> self(this);
    const engine::Ref<engine::Image> pic(&picture);
    picture.object().setActive(true);
    engine::tweenScaleOrFade(picture.object(), 1, kPopUp_s)
        .ease(engine::Ease::OutExpo)
        .onComplete([self, pic] {
            if (!self) return;
            self->invoke(
                kWarningHold_s,
                [pic] {
                    if (!pic) return;
                    engine::tweenAlpha(*pic, 0, kFade_s);
                    engine::tweenScale(pic->object(), 0, kPopUp_s)
                        .ease(engine::Ease::OutExpo)
                        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
                        .onComplete([pic] {
                            if (pic) pic->object().setActive(false);
                        });
                },
                engine::TimeMode::Real);
        });
}

void timereffect::TimeOut() {
    engine::Log::info("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    EndPlay();

    StopCard(true);
    StopBallCaller();

    if (!timerimage) {
        ShowSummary();
        return;
    }
    const engine::Ref<timereffect> self(this);
    const engine::Ref<engine::Image> pic = timerimage;
    pic->object().setActive(true);
    if (timesounds) timesounds->playOneShot(timeup);
    engine::tweenScaleOrFade(pic->object(), 1, kPopUp_s)
        .ease(engine::Ease::OutExpo)
        .onComplete([self, pic] {
            if (!self) return;
            self->invoke(
                kTimeUpHold_s,
                [self, pic] {
                    if (!self || !pic) return;
                    engine::tweenAlpha(*pic, 0, kFade_s);
                    engine::tweenScale(pic->object(), 0, kPopUp_s)
                        .ease(engine::Ease::OutExpo)
                        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
                        .onComplete([self] {
                            if (self) self->ShowSummary();
                        });
                },
                engine::TimeMode::Real);
        });
}

void timereffect::showscore() {
    EndPlay();
    if (!wintrophy) {
        ShowSummary();
        return;
    }
    const engine::Ref<timereffect> self(this);
    const engine::Ref<engine::Image> trophy = wintrophy;
    trophy->object().setActive(true);
    engine::tweenScaleOrFade(trophy->object(), 1, kPopUp_s)
        .ease(engine::Ease::OutExpo)
        .onComplete([self, trophy] {
            if (!self) return;
            self->invoke(
                kTrophyHold_s,
                [self, trophy] {
                    if (!self || !trophy) return;
                    engine::tweenAlpha(*trophy, 0, kFade_s);
                    engine::tweenScale(trophy->object(), 0, kTrophyShrink_s)
                        .ease(engine::Ease::OutExpo)
                        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
                        .onComplete([self, trophy] {
                            if (trophy) trophy->object().setActive(false);
                            if (self) self->ShowSummary();
                        });
                },
                engine::TimeMode::Real);
        });
}

void timereffect::endgame() {
    EndPlay();
    // The card keeps its input here: the summary covers the match.
    StopCard(false);
    ShowSummary();
    StopBallCaller();
}

void timereffect::StartCountdown() {
    if (!countdownobject) return;
    countdownobject->object().setLocalScale(kHidden);
    countdownobject->object().setActive(true);
    StartScaleAnimation();
}

void timereffect::RearmFinalCountdown() {
    timeshown3 = false;
    currentImageIndex = 0;
    ++countdownRun_;
}

void timereffect::StartScaleAnimation() {
    StepCountdown(countdownRun_);
}

void timereffect::StepCountdown(std::int32_t run) {
    // A step of an earlier run (a time bonus re-armed the countdown since) ends here.
    if (run != countdownRun_) return;
    // A time bonus that lifted the clock, or a held clock, ends the countdown silently.
    if (timeRemaining > kFinalCountdown_s || !timerIsRunning) return;
    if (currentImageIndex < 0 ||
        currentImageIndex >= static_cast<std::int32_t>(countdownImages.size())) {
        engine::Log::info("Countdown complete!");
        return;
    }
    if (!countdownobject) return;
    countdownobject->sprite = countdownImages[static_cast<std::size_t>(currentImageIndex)];
    const engine::Ref<timereffect> self(this);
    // Times the time scale, so each step takes one real second at every game speed.
    const float half_s = kCountdownHalf_s * engine().clock().timeScale();
    engine::tweenScale(countdownobject->object(), 1, half_s)
        .ease(engine::Ease::InOutExpo)
        .onComplete([self, run] {
            if (self) self->ShrinkCountdownPicture(run);
        });
}

void timereffect::ShrinkCountdownPicture(std::int32_t run) {
    // A picture of an earlier run still shrinks away; only its count is dropped.
    if (timesounds) timesounds->playOneShot(countdown);
    if (!countdownobject) return;
    const engine::Ref<timereffect> self(this);
    const float half_s = kCountdownHalf_s * engine().clock().timeScale();
    engine::tweenScale(countdownobject->object(), 0, half_s)
        .ease(engine::Ease::InOutExpo)
        .onComplete([self, run] {
            if (!self || run != self->countdownRun_) return;
            self->currentImageIndex += 1;
            self->StepCountdown(run);
        });
}

void timereffect::EndPlay() {
    playOver_ = true;
    // Power-ups end with play: none can be taken during the ending.
    if (powerups* meter = powerups::instance.get()) meter->EndWithPlay();
}

void timereffect::StopCard(bool endInput) {
    BingoCardView* card = object().scene().findObjectOfType<BingoCardView>();
    if (card == nullptr) return;
    card->Pausegeneration();
    if (!endInput) return;
    // No further mark or claim is possible on it.
    if (auto* group = card->object().get<engine::CanvasGroup>()) {
        group->interactable = false;
    } else {
        // A card built without a canvas group still stops taking input.
        card->DisableCard();
    }
}

void timereffect::StopBallCaller() {
    if (engine::Ref<IBingoBallsSource> caller =
            CoreGameObjectsLocator::Default().BingoBallsSource(object().scene())) {
        caller->Stop();
    }
}

void timereffect::ShowSummary() {
    if (scoresummury) scoresummury->setActive(true);
}

}  // namespace game
