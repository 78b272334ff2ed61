#pragma once
// Draws the match's balls and announces each by voice. A ball takes exactly two stream values,
// letter first (uniform among the letters that still have numbers), then its number; the
// announcement plays before the ball is returned. A missing clip is only a warning.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/BingoBall.h"
#include "core/BingoNumbersGenerator.h"
#include "platform/engine/Ref.h"

namespace engine {
struct AudioClip;
class AudioSource;
class Engine;
class Scene;
}  // namespace engine

namespace game {

class BingoBallGenerator {
  public:
    // Creates the "BingoBallAudio" object with the announcement player in `scene`.
    explicit BingoBallGenerator(engine::Scene& scene);

    // Throws "All balls were already generated" once the 75 numbers are out.
    BingoBall GenerateRandomBingoBall();
    void PlayBingoBallAudio(const std::optional<BingoBall>& bingoBall);

  private:
    engine::Engine& engine_;
    BingoNumbersGenerator _numbersGenerator;
    engine::Ref<engine::AudioSource> _audioSource;
    static constexpr std::int32_t kNumbers = 75;
    std::array<std::shared_ptr<engine::AudioClip>, kNumbers> _clips;  // by number − 1
};

}  // namespace game
