#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace engine {

namespace {

// Spare tweens kept beyond what is running: more than any screen runs at once.
constexpr size_t kMostSpare = 512;

}  // namespace

Tween& TweenManager::add(std::shared_ptr<const Life> target, float duration_s, Tween::Step begin,
                         Tween::Apply apply) {
    if (spare_.empty()) {
        tweens_.push_back(std::make_unique<Tween>(std::move(target), duration_s, std::move(begin),
                                                  std::move(apply)));
    } else {
        // Prefer a spare whose life token nobody holds any more: it is reused, not made anew.
        auto pick = spare_.end() - 1;
        for (auto it = spare_.rbegin(); it != spare_.rend(); ++it) {
            if ((*it)->life().use_count() == 1) {
                pick = std::next(it).base();
                break;
            }
        }
        std::swap(*pick, spare_.back());
        tweens_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        tweens_.back()->restart(std::move(target), duration_s, std::move(begin), std::move(apply));
    }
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
    // The finished ones move to the spares, in place of an erase that would free them.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->finished()) {
            if (kept != i) std::swap(tweens_[kept], tweens_[i]);
            ++kept;
            continue;
        }
        if (spare_.size() < kMostSpare) {
            tweens_[i]->retire();
            spare_.push_back(std::move(tweens_[i]));
        }
    }
    tweens_.resize(kept);
}

size_t TweenManager::running() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->finished(); }));
}

}  // namespace engine
