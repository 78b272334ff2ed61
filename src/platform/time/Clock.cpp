#include "platform/time/Clock.h"

#include <algorithm>

namespace qm {

void Clock::advance(double realDelta_s) {
    unscaledDelta_s_ = std::clamp(realDelta_s, 0.0, kMaxDelta_s);
    delta_s_ = unscaledDelta_s_ * timeScale_;
    unscaledTime_s_ += unscaledDelta_s_;
    time_s_ += delta_s_;
    ++frames_;
}

}  // namespace qm
