#pragma once
// Penner easing curves on normalized progress: evaluate(e, 0) == 0 and evaluate(e, 1) == 1
// exactly for every curve (OutBack and InBack overshoot in between). One default for the game.
#include <array>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutBack,
    InBack,
    OutExpo,
    InOutExpo,
    InBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr std::array<Ease, 10> kAllEases = {
    Ease::Linear,  Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
    Ease::OutBack, Ease::InBack, Ease::OutExpo, Ease::InOutExpo, Ease::InBounce};

float evaluate(Ease ease, float progress);
std::string_view easeName(Ease ease);

}  // namespace engine
