#pragma once
// Routines: runs the waiting routines of every object. A routine stops for good when its object
// is hidden or destroyed; a stopped routine's frame is destroyed on the next sweep, never while
// it is running. A routine started during a tick runs its first step at once and its later steps
// from the next tick on. Entries live in one reused list, so starting and ending routines in steady
// play allocates nothing once the list has grown.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/time/Routine.h"

namespace engine {

class Clock;
class SceneObject;

class Routines {
  public:
    void start(SceneObject& owner, Routine routine, const Clock& clock);
    void stopAll(const SceneObject& owner);
    // endOfFrame selects the routines waiting for the end of the frame.
    void tick(const Clock& clock, bool endOfFrame);
    size_t running() const;

  private:
    struct Entry {
        const SceneObject* owner;
        std::shared_ptr<const Life> life;
        Routine task;
        double wake_s = 0;
        long frame = 0;  // the frame it last suspended in
        bool stopped = false;
    };
    // Runs one step of entries_[i]; false when the routine has finished or failed. By index: the
    // step may start routines, which may move the list.
    bool step(size_t i, const Clock& clock);
    bool due(const Entry& e, const Clock& clock, bool endOfFrame) const;
    void sweep();

    std::vector<Entry> entries_;
    int ticking_ = 0;
};

}  // namespace engine
