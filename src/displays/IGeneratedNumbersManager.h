#pragma once
// The match's record of called numbers, as the cards ask it: whether a number (1 to 75) has been
// called, and the number of the last called ball (0 before the first).
#include <cstdint>

namespace game {

class IGeneratedNumbersManager {
  public:
    virtual ~IGeneratedNumbersManager() = default;

    virtual bool CheckIfNumberWasGenerated(std::int32_t number) const = 0;
    virtual std::int32_t LastGeneratedNumber() const = 0;
};

}  // namespace game
