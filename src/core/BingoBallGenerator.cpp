/*
 * Draws balls without repeats and speaks each one. Construction preloads a clip for every number;
 * a draw then picks a letter that still has numbers, takes one of them, plays its clip and returns
 * the ball. The numbers generator holds the state that changes from draw to draw, and its lists
 * only shrink, so one instance yields at most 75 balls.
 */
#include "core/BingoBallGenerator.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BingoLetterCaster.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "shell/PlayerOptions.h"

namespace game {
namespace {

constexpr BingoLetter kLetters[] = {BingoLetter::B, BingoLetter::I, BingoLetter::N, BingoLetter::G,
                                    BingoLetter::O};

// Ball G 59 gives "AudioFiles/g59". The cast to unsigned char is there because std::tolower is
// undefined for negative char values.
std::string clipName(const BingoBall& ball) {
    std::string letter(BingoLetterCaster::BingoLetterToString(ball.Letter()));
    for (char& c : letter)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "AudioFiles/" + letter + std::to_string(ball.Number());
}

}  // namespace

BingoBallGenerator::BingoBallGenerator(engine::Scene& scene)
    : engine_(scene.engine()), _numbersGenerator(*scene.engine().services().platform) {
    engine::SceneObject& audioObject = scene.create({.name = "BingoBallAudio"});
    _audioSource = audioObject.add<engine::AudioSource>();
    // Every announcement up front, so calling a ball loads and allocates nothing.
    for (std::int32_t number = 1; number <= kNumbers; ++number) {
        // Integer division turns a number into its letter's index: 15 gives 14 / 15 = 0 (B), 16
        // gives 1 (I) and 75 gives 74 / 15 = 4 (O).
        const BingoBall ball(kLetters[(number - 1) / 15], number);
        _clips[static_cast<std::size_t>(number - 1)] =
            engine_.audio().resources().loadClip(clipName(ball));
    }
}

BingoBall BingoBallGenerator::GenerateRandomBingoBall() {
    std::array<BingoLetter, 5> available{};
    std::size_t count = 0;
    for (BingoLetter letter : kLetters) {
        if (_numbersGenerator.CanGenerateNumberForLetter(letter)) available[count++] = letter;
    }
    if (count == 0) throw std::runtime_error("All balls were already generated");

    // The range ends at count, not at 5: with only N and O left, just slots 0 and 1 are filled,
    // and the other slots hold B by default.
    const BingoLetter letter = available[static_cast<std::size_t>(
        engine_.services().platform->randomRange(0, static_cast<std::int32_t>(count)))];
    const std::int32_t number = _numbersGenerator.GenerateUniqueNumberForLetter(letter);
    BingoBall ball(letter, number);
    PlayBingoBallAudio(ball);
    return ball;
}

void BingoBallGenerator::PlayBingoBallAudio(const std::optional<BingoBall>& bingoBall) {
    if (!bingoBall) {
        engine::Log::warning("BingoBall is null.");
        return;
    }
    const std::int32_t number = bingoBall->Number();
    const auto clip = number >= 1 && number <= kNumbers
                          ? _clips[static_cast<std::size_t>(number - 1)]
                          : engine_.audio().resources().loadClip(clipName(*bingoBall));
    // Tested before the voice option, so a missing clip is logged even when the caller's voice is
    // off.
    if (!clip) {
        engine::Log::warning("Audio clip not found for " + clipName(*bingoBall));
        return;
    }
    // The player may turn the caller's voice off; the tube still shows the ball large.
    if (!PlayerOptions::isOn(engine_.prefs(), PlayerOption::CallerVoice)) return;
    // Read on every announcement, so a changed volume setting takes effect by the next ball.
    _audioSource->setVolume(engine_.prefs().getFloat("sfx_volume", 1.0f));
    // One-shot, so a new announcement overlaps one still sounding.
    _audioSource->playOneShot(clip);
}

}  // namespace game
