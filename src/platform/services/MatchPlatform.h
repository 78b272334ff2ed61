#pragma once
// The adapter through which the game reaches the tournament platform. Every operation runs on the
// main thread and returns at once; submitScore's single callback follows later, from pump().
// randomRange is fixed here so every platform draws integers from its stream the same way.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/MatchInfo.h"

namespace engine {

class MatchPlatform {
  public:
    virtual ~MatchPlatform() = default;

    // Opens the platform's lobby; the platform later loads the match scene itself.
    virtual void launch() = 0;
    // A fresh copy on every call.
    virtual MatchInfo currentMatch() = 0;
    // The next value of the match stream, uniform in [0, 1); each call consumes one value.
    virtual float randomValue() = 0;
    // min + trunc(randomValue() * (max - min)) in single precision; consumes exactly one value.
    int32_t randomRange(int32_t min, int32_t max);
    // Exactly one of the callbacks follows, never inside this call.
    virtual void submitScore(std::string scoreText, std::function<void()> onSuccess,
                             std::function<void(std::string reason)> onFailure) = 0;
    virtual void endReplay() = 0;
    virtual void displayResultsWithScore(int32_t score) = 0;
    virtual void returnToPlatform() = 0;
    // The platform's own levels for its screens, in [0, 1].
    virtual float getMusicVolume() = 0;
    virtual float getSfxVolume() = 0;
    virtual void setMusicVolume(float level) = 0;
    virtual void setSfxVolume(float level) = 0;
    virtual void setLobbyMusic(std::string fileName) = 0;

    // Called by the engine once per frame: delivers the callbacks that are due.
    virtual void pump() {}
};

}  // namespace engine
