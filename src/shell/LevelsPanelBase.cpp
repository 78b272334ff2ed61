/*
 * Runs a settings panel as a chain of tweens in which each step's completion starts the next.
 * onEnable fades the backdrop in, animate1 and animate2 grow the card and the play button, and
 * openingEnd finishes; closesettings shrinks them, closesettings3 fades the backdrop and
 * closecomplete switches the object off. A missing card or button is skipped by going straight to
 * the next step. The haptics choice is stored at each toggle, while the volumes are stored by
 * savesettings.
 */
#include "shell/LevelsPanelBase.h"

#include "shell/audiomanager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"
#include "scoring/timereffect.h"

namespace game {

// With nothing stored the default of 1 counts as on. A stored 2, say, leaves the switch alone but
// is still returned.
int applyStoredHaptic(engine::Engine& engine, engine::Haptics* haptics) {
    const int stored = engine.prefs().getInt("haptic", 1);
    if (haptics != nullptr && (stored == 0 || stored == 1)) haptics->setEnabled(stored == 1);
    return stored;
}

void LevelsPanelBase::onCreate() {
    settingspanel = object().get<engine::Image>();
    if (settingspanel != nullptr) {
        // The clear colour keeps the picture's own red, green and blue, and replaces whatever
        // `transparentColor` held before.
        transparentColor = settingspanel->color.withAlpha(0);
        settingspanel->color = transparentColor;
    }
    if (settingsimage != nullptr) settingsimage->setLocalScale({0, 0, 0});
    if (playbutton != nullptr) playbutton->setLocalScale({0, 0, 0});
}

// Every step goes through here, so one panel never mixes real and scaled time within its chain.
engine::Tween& LevelsPanelBase::asStep(engine::Tween& tween) const {
    return tween.realtime(stepsOnRealTime());
}

// Tweens are found by the life token of the object they move, so the three targets here must cover
// every object that the steps animate.
void LevelsPanelBase::stopSteps() {
    engine::TweenManager& tweens = engine().tweens();
    if (settingspanel != nullptr) tweens.kill(settingspanel->life().get());
    if (settingsimage != nullptr) tweens.kill(settingsimage->life().get());
    if (playbutton != nullptr) tweens.kill(playbutton->life().get());
}

void LevelsPanelBase::onEnable() {
    // The backdrop's fade is what starts the chain: without a backdrop neither the card nor the
    // button is grown from here.
    if (settingspanel != nullptr) {
        asStep(engine::tweenColor(*settingspanel, opaqueColor, stepDuration())).onComplete([this] {
            animate1();
        });
    }
    const int stored = engine().prefs().getInt("haptic", 1);
    engine::Log::info("Haptic is " + std::to_string(stored));
    // Any other stored value leaves `isOn`, the picture and the switch as they were.
    if (stored == 1 || stored == 0) {
        isOn = stored == 1;
        if (haptic != nullptr) haptic->sprite = isOn ? onSprite : offSprite;
        setHaptics(isOn);
    }
}

void LevelsPanelBase::animate1() {
    if (settingsimage == nullptr) return animate2();
    asStep(engine::tweenScaleOrFade(*settingsimage, 1, stepDuration()))
        .ease(engine::Ease::OutExpo)
        .onComplete([this] { animate2(); });
}

void LevelsPanelBase::animate2() {
    if (playbutton == nullptr) return openingEnd();
    asStep(engine::tweenScaleOrFade(*playbutton, 1, stepDuration()))
        .ease(engine::Ease::OutExpo)
        .onComplete([this] { openingEnd(); });
}

// The sliders start from the platform's levels, not from the stored preferences. The music source
// takes its volume from the slider, so the slider has to be set first.
void LevelsPanelBase::onStart() {
    engine::MatchPlatform& platform = *engine().services().platform;
    if (musicvolume != nullptr) musicvolume->setValue(platform.getMusicVolume());
    if (sfxvolume != nullptr) sfxvolume->setValue(platform.getSfxVolume());
    if (bgmusic != nullptr && musicvolume != nullptr) bgmusic->setVolume(musicvolume->value());
    reapplyStoredLevels();
}

// Listeners hear of the change last, once it is shown, stored and applied. SetToggleState on its
// own neither changes `isOn` nor raises the event.
void LevelsPanelBase::Toggle() {
    isOn = !isOn;
    SetToggleState(isOn);
    OnToggleStateChanged.raise(isOn);
}

void LevelsPanelBase::SetToggleState(bool on) {
    if (haptic != nullptr) haptic->sprite = on ? onSprite : offSprite;
    if (on) {
        OnToggleOn();
    } else {
        OnToggleOff();
    }
}

void LevelsPanelBase::OnToggleOn() {
    engine::Log::info("Toggle is ON!");
    engine().prefs().setInt("haptic", 1);
    engine().prefs().flush();
    setHaptics(true);
}

void LevelsPanelBase::OnToggleOff() {
    engine::Log::info("Toggle is OFF!");
    engine().prefs().setInt("haptic", 0);
    engine().prefs().flush();
    setHaptics(false);
}

void LevelsPanelBase::setHaptics(bool on) {
    if (camhaptic != nullptr) camhaptic->setEnabled(on);
}

void LevelsPanelBase::savesettings() {
    // A missing slider counts as full volume, and that 1 is stored and sent to the platform like a
    // chosen level.
    const float music = musicvolume != nullptr ? musicvolume->value() : 1;
    const float sfx = sfxvolume != nullptr ? sfxvolume->value() : 1;
    if (bgmusic != nullptr) bgmusic->setVolume(music);
    engine::Prefs& prefs = engine().prefs();
    prefs.setFloat("music_volume", music);
    prefs.setFloat("sfx_volume", sfx);
    prefs.flush();
    // With neither a card nor a backdrop this switches the object off at once; the levels were
    // read above, so the lines below don't depend on the panel still being shown.
    closesettings();
    engine::MatchPlatform& platform = *engine().services().platform;
    platform.setMusicVolume(music);
    platform.setSfxVolume(sfx);
    reapplyStoredLevels();
}

// The shared audiomanager applies the stored levels again (the game's own, not the platform's).
void LevelsPanelBase::reapplyStoredLevels() {
    if (audiomanager* audio = audiomanager::instance.get()) {
        audio->adjustmusic();
        audio->adjustsfx();
    }
}

void LevelsPanelBase::closesettings() {
    // The opening must stop first, or its next completion would grow the card again while it
    // shrinks.
    stopSteps();
    closingStart();
    // Read after closingStart, so anything that hook changes counts; the button and the card then
    // share one duration.
    const float d = stepDuration();
    if (playbutton != nullptr)
        asStep(engine::tweenScaleOrFade(*playbutton, 0, d)).ease(engine::Ease::OutExpo);
    // The button shrinks alongside the card, but only the card's end leads on to the backdrop.
    if (settingsimage == nullptr) return closesettings3();
    asStep(engine::tweenScaleOrFade(*settingsimage, 0, d))
        .ease(engine::Ease::OutExpo)
        .onComplete([this] { closesettings3(); });
}

void LevelsPanelBase::closesettings3() {
    if (settingspanel == nullptr) return closecomplete();
    asStep(engine::tweenColor(*settingspanel, transparentColor, stepDuration())).onComplete([this] {
        closecomplete();
    });
}

void LevelsPanelBase::closecomplete() {
    object().setActive(false);
}

// Puts the panel back to its hidden look however it was switched off, so that the next onEnable
// grows it from zero.
void LevelsPanelBase::onDisable() {
    if (settingsimage != nullptr) settingsimage->setLocalScale({0, 0, 0});
    if (playbutton != nullptr) playbutton->setLocalScale({0, 0, 0});
    if (settingspanel != nullptr) settingspanel->color = transparentColor;
}

// Does nothing when there is no live match clock; otherwise the clock ends play and brings up the
// summary.
void LevelsPanelBase::endmatch() {
    if (timereffect* timer = timereffect::instance.get()) timer->endgame();
}

}  // namespace game
