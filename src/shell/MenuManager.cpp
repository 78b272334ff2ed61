/*
 * Plays the menu's opening as a chain: onCreate hides and enlarges the title, onStart waits,
 * animarion2 drops it and animarion3 adds the sound and particles. The button handlers stand apart
 * from that chain and can run at any point in it.
 */
#include "shell/MenuManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

constexpr float kOpeningDelay_s = 1;
constexpr float kDrop_s = 0.4f;
constexpr float kMusicFade_s = 2;
// The title's size before it drops into place.
constexpr float kTitleStartScale = 4;

}  // namespace

void MenuManager::onCreate() {
    // The fixed physics step is the engine's own 1/60 s; only the frame rate is ours to set.
    engine().clock().setTargetFrameRate(60);
    // Prepared here, before onStart begins the wait, so the title is already invisible and four
    // times its size when the drop begins.
    if (image2 != nullptr) {
        image2alpha = image2->object().get<engine::CanvasGroup>();
        if (image2alpha != nullptr) image2alpha->alpha = 0;
        image2->object().setLocalScale({kTitleStartScale, kTitleStartScale, kTitleStartScale});
    }
    audiooo = object().get<engine::AudioSource>();
}

// The wait counts real time, so a changed time scale neither stretches nor stalls it.
void MenuManager::onStart() {
    invoke(
        kOpeningDelay_s, [this] { animarion2(); }, engine::TimeMode::Real);
}

void MenuManager::animarion2() {
    // Without a title the chain ends here, so this path brings neither the sound nor the
    // particles.
    if (image2 == nullptr) return;
    if (image2alpha != nullptr) engine::tweenAlpha(*image2alpha, 1, kDrop_s);
    // The fade and the drop both last 0.4 s, but only the drop's completion leads on, so a title
    // without a canvas group still gets its sound and particles.
    engine::tweenScale(image2->object(), 1, kDrop_s)
        .ease(engine::Ease::InBounce)
        .whenMotionReduced(engine::ReducedMotion::JumpToEndAtStart)
        .onComplete([this] { animarion3(); });
}

void MenuManager::animarion3() {
    // The sound is optional; the particles follow either way.
    if (audiooo != nullptr && sound2) audiooo->playOneShot(sound2);
    particlessenable();
}

void MenuManager::particlessenable() {
    if (particless != nullptr) particless->setActive(true);
}

void MenuManager::playaudio() {
    if (audiooo != nullptr && buttonsound) audiooo->playOneShot(buttonsound);
}

void MenuManager::FadeOutAudio() {
    if (bgmusic != nullptr) engine::tweenVolume(*bgmusic, 0, kMusicFade_s);
}

// The fade takes 2 s, but nothing here waits for it: the lobby is launched in the same call. Its
// music is named first, so the platform has it by the time of the launch.
void MenuManager::PressPlayButton() {
    FadeOutAudio();
    engine().services().haptics->play(hapticc);
    engine::MatchPlatform& platform = *engine().services().platform;
    platform.setLobbyMusic(kLobbyMusic);
    platform.launch();
}

void MenuManager::loadtreasures() {
    engine().scenes().load(2);
}

}  // namespace game
