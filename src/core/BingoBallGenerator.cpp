#include "core/BingoBallGenerator.h"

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

namespace quill {
namespace {

constexpr BingoLetter kLetters[] = {BingoLetter::B, BingoLetter::I, BingoLetter::N, BingoLetter::G,
                                    BingoLetter::O};

std::string clipName(const BingoBall& ball) {
    std::string letter(BingoLetterCaster::BingoLetterToString(ball.Letter()));
    for (char& c : letter)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "AudioFiles/" + letter + std::to_string(ball.Number());
}

}  // namespace

BingoBallGenerator::BingoBallGenerator(qm::Scene& scene)
    : engine_(scene.engine()), _numbersGenerator(*scene.engine().services().platform) {
    qm::SceneObject& audioObject = scene.create({.name = "BingoBallAudio"});
    _audioSource = audioObject.add<qm::AudioSource>();
}

BingoBall BingoBallGenerator::GenerateRandomBingoBall() {
    std::vector<BingoLetter> available;
    for (BingoLetter letter : kLetters) {
        if (_numbersGenerator.CanGenerateNumberForLetter(letter)) available.push_back(letter);
    }
    if (available.empty()) throw std::runtime_error("All balls were already generated");

    const auto count = static_cast<std::int32_t>(available.size());
    const BingoLetter letter =
        available[static_cast<std::size_t>(engine_.services().platform->randomRange(0, count))];
    const std::int32_t number = _numbersGenerator.GenerateUniqueNumberForLetter(letter);
    BingoBall ball(letter, number);
    PlayBingoBallAudio(ball);
    return ball;
}

void BingoBallGenerator::PlayBingoBallAudio(const std::optional<BingoBall>& bingoBall) {
    if (!bingoBall) {
        qm::Log::warning("BingoBall is null.");
        return;
    }
    const std::string name = clipName(*bingoBall);
    const auto clip = engine_.audio().resources().loadClip(name);
    if (!clip) {
        qm::Log::warning("Audio clip not found for " + name);
        return;
    }
    _audioSource->setVolume(engine_.prefs().getFloat("sfx_volume", 1.0f));
    // One-shot, so a new announcement overlaps one still sounding.
    _audioSource->playOneShot(clip);
}

}  // namespace quill
