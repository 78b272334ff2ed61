#pragma once
// How fast a match runs at each difficulty (the match's "difficult" parameter, 0 to 3): the
// global time scale that the power-ups set at the start. Balls come faster at a higher speed,
// while the match clock counts real seconds, so every difficulty plays the same clock.
#include <array>

namespace game {

inline constexpr std::array<float, 4> kGameSpeeds{1.0f, 1.2f, 1.4f, 1.7f};
// The ball caller's interval in game time (GameController's default), so at speed s a ball
// comes every kBallEvery_s / s real seconds.
inline constexpr float kBallEvery_s = 3.0f;

}  // namespace game
