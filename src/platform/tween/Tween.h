#pragma once
// Tween: animates one property of a target over a duration with an easing curve. The start value
// is read when the tween starts (after its delay); the end value is written exactly on the last
// step, then the completion step runs. A tween whose target is destroyed dies silently, without
// its completion. Hold one through Ref<Tween>: it reads empty once the tween has finished.
// A decorative tween (a shake, a pop, a flight) says what it does when the player asked for
// reduced motion: it keeps its delay, duration and completion, so nothing waits differently,
// but leaves its property alone or writes only its end value, at its start or at its end, or runs
// a fade of its own in place of its steps.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InlineFunction.h"

namespace engine {

// What a tween does while motion is reduced (TweenManager::setMotionReduced).
enum class ReducedMotion {
    AnimateAnyway,      // the default: the countdown, the tube, fades, counts
    LeaveAlone,         // shakes, pulses, pops that return, flights
    JumpToEndAtStart,   // a move beside a fade of its own
    JumpToEndAtFinish,  // something else waits until it is in
    FadeInstead,        // runs the fade given to whenMotionReduced(Fade) in place of its steps
};

class Tween {
  public:
    // Writes the value at eased progress `eased`; `last` is true on the final step.
    // Room for a shake's swings inline; the other steps hold a few captures.
    using Apply = InlineFunction<void(float eased, bool last), 256>;
    using Step = InlineFunction<void()>;
    // A reduced-motion stand-in for Apply, called on the same frames with the linear progress.
    // Its call with `last` true is its final one: t below 1 there means the tween was stopped
    // early (killed, or motion restored) and only what the fade itself changed is put back.
    using Fade = InlineFunction<void(float t, bool last)>;

    Tween(std::shared_ptr<const Life> target, float duration_s, Step begin, Apply apply);
    ~Tween() { life_->alive = false; }
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& ease(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& delay(float delay_s) {
        delay_s_ = delay_s;
        return *this;
    }
    // Counts real time: the time scale neither speeds it up nor freezes it.
    Tween& realtime(bool real = true) {
        mode_ = real ? TimeMode::Real : TimeMode::Scaled;
        return *this;
    }
    Tween& whenMotionReduced(ReducedMotion calm) {
        calm_ = calm;
        return *this;
    }
    Tween& whenMotionReduced(Fade fade) {
        calm_ = ReducedMotion::FadeInstead;
        fade_ = std::move(fade);
        return *this;
    }
    Tween& onStart(Step f) {
        onStart_ = std::move(f);
        return *this;
    }
    Tween& onUpdate(Step f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& onComplete(Step f) {
        onComplete_ = std::move(f);
        return *this;
    }

    // Stops the tween; with complete = true it first jumps to its end and runs its completion.
    void kill(bool complete = false);
    bool finished() const { return finished_; }
    float duration() const { return duration_s_; }
    float elapsed() const { return static_cast<float>(elapsed_s_); }
    const LifeToken& life() const { return life_; }
    const std::shared_ptr<const Life>& target() const { return target_; }

    // The manager's step; false once the tween is over.
    bool step(double delta_s, bool motionReduced = false);
    TimeMode mode() const { return mode_; }

    // For the manager's reuse of finished tweens: retire() lets go of everything the tween held
    // (Refs to it read empty from then on); restart() makes it a new tween, as the constructor.
    void retire();
    void restart(std::shared_ptr<const Life> target, float duration_s, Step begin, Apply apply);

  private:
    void finish();
    // Ends a fade under way (t below 1: stopped early); true when it did not throw.
    bool endFade(float t);

    std::shared_ptr<const Life> target_;
    LifeToken life_ = std::make_shared<Life>();
    float duration_s_;
    // Counted in double, like the clock: float sums of frame times miss their frame.
    double delay_s_ = 0;
    double elapsed_s_ = 0;
    Ease ease_ = kDefaultEase;
    TimeMode mode_ = TimeMode::Scaled;
    ReducedMotion calm_ = ReducedMotion::AnimateAnyway;
    bool reduced_ = false;  // motion was reduced at the last step
    bool jumped_ = false;
    bool fading_ = false;  // the fade has run and not yet had its last call
    bool started_ = false;
    bool finished_ = false;
    Step begin_;
    Apply apply_;
    Step onStart_, onUpdate_, onComplete_;
    Fade fade_;
};

}  // namespace engine
