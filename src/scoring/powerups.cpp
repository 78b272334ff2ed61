#include "scoring/powerups.h"

#include <charconv>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/MatchPlatform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace quill {

void powerups::onCreate() {
    // A destroyed instance counts as none: its Ref reads empty.
    if (!instance) instance = this;
    audioo = object().get<qm::AudioSource>();
    DrawPowerupsAndBackground();
}

void powerups::onStart() {
    // The match count, the tutorial and the log of the kinds follow here once they exist.
    SetGameSpeedFromDifficulty();
}

bool powerups::SetGameSpeedFromDifficulty() {
    static constexpr float kSpeeds[] = {1.0f, 1.2f, 1.4f, 1.7f};
    const qm::MatchInfo match = engine().services().platform->currentMatch();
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
        qm::Log::error("The difficulty \"" + text + "\" is not a whole number");
        return false;
    }
    // Any other whole number keeps the speed the match had: a usable one, never 0.
    if (difficulty >= 0 && difficulty <= 3) {
        TimeScaleinGame = kSpeeds[difficulty];
        engine().clock().setTimeScale(TimeScaleinGame);
    }
    return true;
}

void powerups::DrawPowerupsAndBackground() {
    // careful: these are the match's first draws; cards and balls draw after them, so nothing may
    // be drawn here beyond these 21 values, nor in another order.
    qm::MatchPlatform& platform = *engine().services().platform;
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
    qm::tweenFloat(
        life(), [this] { return Stamina; }, [this](float value) { Stamina = value; }, to,
        duration_s, engine())
        .ease(qm::Ease::OutCubic);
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

void powerups::closefreedaub() {
    // --- The free daub's closing (play resumed, its panel faded out) joins here. ---
}

void powerups::playOnce(const std::shared_ptr<qm::AudioClip>& clip) {
    // An object without a player stays silent rather than failing the mark that asked.
    if (audioo) audioo->playOneShot(clip);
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
