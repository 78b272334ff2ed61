/*
 * Turns each frame's measured length into clamped and scaled steps, then adds them to the two
 * running times.
 */
#include "platform/time/Clock.h"

#include <algorithm>

namespace engine {

void Clock::advance(double realDelta_s) {
    realDelta_s_ = std::max(realDelta_s, 0.0);
    unscaledDelta_s_ = std::min(realDelta_s_, kMaxDelta_s);
    delta_s_ = unscaledDelta_s_ * timeScale_;
    unscaledTime_s_ += unscaledDelta_s_;
    time_s_ += delta_s_;
    ++frames_;
}

}  // namespace engine
