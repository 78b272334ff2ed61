/*
 * Resumes waiting routines when they come due and drops those that ended. start() runs a new
 * routine up to its first wait; tick() then asks due() about the entries still alive, and step()
 * resumes one and records when it may wake next. Ended entries are only flagged while ticking_ is
 * above zero; sweep() erases them once it is back at zero.
 */
#include "platform/time/Routines.h"

#include <algorithm>

#include "platform/engine/Guard.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// Summed frame times can land just under a wake time; without this slack such a wait would last a
// frame longer.
constexpr double kEpsilon_s = 1e-6;

}  // namespace

void Routines::start(SceneObject& owner, Routine routine, const Clock& clock) {
    if (routine.done()) return;
    // A refused routine is destroyed without having run, since its coroutine is created suspended.
    if (!owner.activeInHierarchy()) {
        Log::warning("Routine couldn't be started because the object '" + owner.name() +
                     "' is inactive");
        return;
    }
    entries_.push_back({&owner, owner.life(), std::move(routine)});
    const size_t i = entries_.size() - 1;
    // Makes a stopAll() called inside the step flag entries only, so it can't erase the one that
    // is running.
    ++ticking_;
    if (!step(i, clock)) entries_[i].stopped = true;
    --ticking_;
}

void Routines::stopAll(const SceneObject& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) e.stopped = true;
    }
    sweep();
}

bool Routines::step(size_t i, const Clock& clock) {
    Routine::Handle h = entries_[i].task.handle();
    h.resume();
    if (h.done()) {
        if (h.promise().error) {
            runGuarded([&] { std::rethrow_exception(h.promise().error); });
        }
        return false;
    }
    Entry& e = entries_[i];
    e.frame = clock.frameCount();
    switch (h.promise().kind) {
        case WaitKind::Seconds:
            e.wake_s = clock.time() + h.promise().seconds;
            break;
        case WaitKind::RealSeconds:
            e.wake_s = clock.unscaledTime() + h.promise().seconds;
            break;
        default:
            break;
    }
    return true;
}

bool Routines::due(const Entry& e, const Clock& clock, bool endOfFrame) const {
    const WaitKind kind = e.task.handle().promise().kind;
    if (endOfFrame) return kind == WaitKind::EndOfFrame;
    // A routine that suspended in this frame waits for a later one, so WaitSeconds{0} acts like
    // NextFrame.
    if (kind == WaitKind::EndOfFrame || clock.frameCount() <= e.frame) return false;
    switch (kind) {
        case WaitKind::Seconds:
            return clock.time() + kEpsilon_s >= e.wake_s;
        case WaitKind::RealSeconds:
            return clock.unscaledTime() + kEpsilon_s >= e.wake_s;
        default:
            return true;
    }
}

void Routines::tick(const Clock& clock, bool endOfFrame) {
    ++ticking_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.life->alive || !e.owner->activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (!due(e, clock, endOfFrame)) continue;
        if (!step(i, clock)) entries_[i].stopped = true;
    }
    --ticking_;
    sweep();
}

void Routines::sweep() {
    if (ticking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

// Flagged entries may still be waiting for a sweep, so the list's size could be too high.
size_t Routines::running() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
