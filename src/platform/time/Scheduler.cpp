#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Guard.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// Delays arrive as float, and 0.1f is 0.1000000015 s: a repeating call would pile that error up
// and fall a frame behind after about a minute. Designers mean decimal seconds.
double decimalSeconds(float s) {
    return std::round(static_cast<double>(s) * 1e6) / 1e6;
}

}  // namespace

void Scheduler::schedule(std::shared_ptr<const Life> owner, float first_s, float period_s,
                         TimeMode mode, std::function<void()> call, const Clock& clock) {
    entries_.push_back({std::move(owner),
                        clock.timeFor(mode) + decimalSeconds(std::max(0.0f, first_s)),
                        decimalSeconds(period_s), mode, std::move(call), false});
}

void Scheduler::tick(const Clock& clock) {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        const double now = clock.timeFor(e.mode);
        while (!e.done && e.owner->alive && now + Clock::kEpsilon_s >= e.due_s) {
            if (e.period_s > 0) {
                e.due_s += e.period_s;
            } else {
                e.done = true;
            }
            runGuarded(e.call);
        }
        if (!e.owner->alive) e.done = true;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

size_t Scheduler::pending() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.done && e.owner->alive;
    }));
}

}  // namespace engine
