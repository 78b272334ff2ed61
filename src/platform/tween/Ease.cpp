#include "platform/tween/Ease.h"

// tweeny's headers use fixed-width integers without including their header.
#include <tweeny/easing.h>
#include <cstdint>

#include <algorithm>

namespace engine {

float evaluate(Ease ease, float t) {
    // Snap the ends: tweeny's exponential curves miss them by about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using e = tweeny::easing;
    // Always from 0 to 1: tweeny's bounce-in is wrong for any other start.
    switch (ease) {
        case Ease::Linear:
            return e::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return e::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return e::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return e::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return e::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return e::backOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return e::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return e::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return e::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return e::bounceIn.run(t, 0.0f, 1.0f);
    }
    return t;
}

std::string_view easeName(Ease ease) {
    static constexpr std::array<std::string_view, 10> names = {
        "Linear",  "InQuad", "OutQuad", "InOutQuad", "OutCubic",
        "OutBack", "InBack", "OutExpo", "InOutExpo", "InBounce"};
    return names[static_cast<size_t>(ease)];
}

}  // namespace engine
