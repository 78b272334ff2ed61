#pragma once
// Clock: the frame's real and scaled time. Scaled frame time = real frame time (capped) × time
// scale; a time scale of 0 freezes everything counted on scaled time. Times are seconds.
#include "platform/engine/Component.h"

namespace engine {

class Clock {
  public:
    static constexpr double kFixedStep_s = 1.0 / 60.0;
    static constexpr double kMaxDelta_s = 1.0 / 3.0;  // a stall never jumps the game further
    // Frame times are sums of binary fractions (6 frames of 1/60 s must count as 0.1 s): times
    // closer than this are the same moment.
    static constexpr double kEpsilon_s = 1e-6;

    void advance(double realDelta_s);

    float deltaTime() const { return static_cast<float>(delta_s_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_s_); }
    // The frame's real time, never capped: for clocks that must keep up with the wall clock
    // through a stall (the match clock, the power-up countdowns).
    float realDeltaTime() const { return static_cast<float>(realDelta_s_); }
    double time() const { return time_s_; }
    double unscaledTime() const { return unscaledTime_s_; }
    double timeFor(TimeMode mode) const {
        return mode == TimeMode::Scaled ? time_s_ : unscaledTime_s_;
    }
    double deltaFor(TimeMode mode) const {
        return mode == TimeMode::Scaled ? delta_s_ : unscaledDelta_s_;
    }
    long frameCount() const { return frames_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    double fixedDeltaTime() const { return kFixedStep_s; }

  private:
    double delta_s_ = 0, unscaledDelta_s_ = 0, realDelta_s_ = 0;
    double time_s_ = 0, unscaledTime_s_ = 0;
    long frames_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
};

}  // namespace engine
