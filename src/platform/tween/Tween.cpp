/*
 * Runs one tween through its life: step() counts down the delay, runs the begin step once, then
 * passes on eased progress each frame until the last one, and kill() can end it sooner. The
 * callables it was given go through runGuarded. Both step() and kill() return at once when
 * finished_ is set. A finished tween is emptied by retire() and refilled by restart(), in that
 * order.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Guard.h"
#include "platform/time/Clock.h"

namespace engine {
Tween::Tween(std::shared_ptr<const Life> target, float duration_s, Step begin, Apply apply)
    : target_(std::move(target)),
      duration_s_(std::max(0.0f, duration_s)),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

// life_ itself stays, because restart() reads its use count to decide whether it can live again.
// restart() does not clear the hooks or the fade, so it relies on their being reset here.
void Tween::retire() {
    life_->alive = false;
    finished_ = true;
    target_.reset();
    begin_.reset();
    apply_.reset();
    onStart_.reset();
    onUpdate_.reset();
    onComplete_.reset();
    fade_.reset();
    fading_ = false;
}

void Tween::restart(std::shared_ptr<const Life> target, float duration_s, Step begin, Apply apply) {
    // A token nobody else holds can live again unseen; one a Ref still holds must stay dead.
    if (life_.use_count() == 1) {
        life_->alive = true;
    } else {
        life_ = std::make_shared<Life>();
    }
    target_ = std::move(target);
    duration_s_ = std::max(0.0f, duration_s);
    delay_s_ = 0;
    elapsed_s_ = 0;
    ease_ = kDefaultEase;
    mode_ = TimeMode::Scaled;
    calm_ = ReducedMotion::AnimateAnyway;
    reduced_ = false;
    jumped_ = false;
    fading_ = false;
    started_ = false;
    finished_ = false;
    begin_ = std::move(begin);
    apply_ = std::move(apply);
}

void Tween::kill(bool complete) {
    // A retired tween is finished and has a null target_, so this return must come before target_
    // is read.
    if (finished_) return;
    if (complete && target_->alive) {
        // Killed before its start, perhaps still in its delay: begin_ has to run before apply_
        // gets the end value.
        if (!started_) {
            started_ = true;
            if (begin_) runGuarded(begin_);
        }
        elapsed_s_ = duration_s_;
        if (reduced_ && calm_ == ReducedMotion::FadeInstead && fade_) {
            endFade(1);
        } else if (!(reduced_ && calm_ == ReducedMotion::LeaveAlone)) {
            runGuarded([&] { apply_(1, true); });
        }
        finished_ = true;
        if (onComplete_) runGuarded(onComplete_);
    } else if (fading_ && target_->alive) {
        // Stopped halfway: the object must not stay faded.
        endFade(duration_s_ > 0 ? static_cast<float>(elapsed_s_ / duration_s_) : 1.0f);
    }
    finished_ = true;
}

// fading_ drops before the call, so a plain kill() from inside the fade does not end it a second
// time.
bool Tween::endFade(float t) {
    fading_ = false;
    return runGuarded([&] { fade_(t, true); });
}

bool Tween::step(double delta_s, bool motionReduced) {
    if (finished_) return false;
    if (!target_->alive) {
        finished_ = true;
        return false;
    }
    double dt = delta_s;
    if (!started_) {
        if (delay_s_ > 0) {
            delay_s_ -= dt;
            if (delay_s_ > Clock::kEpsilon_s) return true;
            // With 0.010 s of delay left and a 0.016 s frame, delay_s_ falls to -0.006 and the
            // tween starts 0.006 s in.
            dt = std::max(0.0, -delay_s_);  // the rest of this frame counts toward the tween
        }
        started_ = true;
        if (begin_ && !runGuarded(begin_)) {
            finished_ = true;
            return false;
        }
        if (onStart_) runGuarded(onStart_);
        if (finished_) return false;  // killed by its own start step
    }
    elapsed_s_ = std::min<double>(duration_s_, elapsed_s_ + dt);
    // The tolerance lets a sum of frame times that lands a hair short of the duration still finish
    // on this frame. A zero duration finishes on its first step.
    const bool last = elapsed_s_ + Clock::kEpsilon_s >= duration_s_;
    if (last) elapsed_s_ = duration_s_;
    const auto t = duration_s_ > 0 ? static_cast<float>(elapsed_s_ / duration_s_) : 1.0f;
    reduced_ = motionReduced;
    ReducedMotion calm = motionReduced ? calm_ : ReducedMotion::AnimateAnyway;
    if (calm == ReducedMotion::FadeInstead && !fade_) calm = ReducedMotion::JumpToEndAtStart;
    bool ok = true;
    if (calm == ReducedMotion::FadeInstead) {
        fading_ = !last;
        ok = runGuarded([&] { fade_(t, last); });
    } else {
        if (fading_) ok = endFade(t);  // motion came back halfway through the fade
        const bool writes = calm == ReducedMotion::AnimateAnyway ||
                            (calm == ReducedMotion::JumpToEndAtStart && !jumped_) ||
                            (calm == ReducedMotion::JumpToEndAtFinish && last);
        if (calm == ReducedMotion::JumpToEndAtStart) jumped_ = true;
        const float at =
            last || calm == ReducedMotion::JumpToEndAtStart ? 1.0f : evaluate(ease_, t);
        if (ok && writes)
            ok = runGuarded([&] { apply_(at, last || calm == ReducedMotion::JumpToEndAtStart); });
    }
    if (!ok) {
        finished_ = true;
        return false;
    }
    if (onUpdate_) runGuarded(onUpdate_);
    // onUpdate_ may have killed the tween by now; finish() checks finished_, so the completion is
    // not run again.
    if (last) finish();
    return !finished_;
}

void Tween::finish() {
    if (finished_) return;
    finished_ = true;
    if (onComplete_) runGuarded(onComplete_);
}

}  // namespace engine
