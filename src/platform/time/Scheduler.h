#pragma once
// Scheduler: delayed and repeating calls owned by an object. A call is cancelled only when its
// owner is destroyed (checked before every run); hiding the owner does not stop it. A repeating
// call keeps its phase (first + k × period) so it never drifts, and a call added while the
// scheduler ticks runs from the next tick on.
#include <deque>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Clock;

class Scheduler {
  public:
    // period_s <= 0 makes a one-shot call.
    void schedule(std::shared_ptr<const Life> owner, float first_s, float period_s, TimeMode mode,
                  std::function<void()> call, const Clock& clock);
    void tick(const Clock& clock);
    size_t pending() const;

  private:
    struct Entry {
        std::shared_ptr<const Life> owner;
        double due_s;
        double period_s;
        TimeMode mode;
        std::function<void()> call;
        bool done;
    };
    std::deque<Entry> entries_;  // a deque: calls scheduled mid-tick never move running entries
};

}  // namespace engine
