#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace qm {

Tween& TweenManager::add(std::shared_ptr<const Life> target, float duration_s,
                         std::function<void()> begin, Tween::Apply apply) {
    tweens_.push_back(
        std::make_unique<Tween>(std::move(target), duration_s, std::move(begin), std::move(apply)));
    return *tweens_.back();
}

void TweenManager::kill(const Life* target, bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->target().get() == target) tweens_[i]->kill(complete);
    }
}

void TweenManager::tick(const Clock& clock) {
    ticking_ = true;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];  // stable: tweens are owned through pointers
        t.step(clock.deltaFor(t.mode()), motionReduced_);
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished(); });
}

size_t TweenManager::running() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->finished(); }));
}

}  // namespace qm
