#pragma once
// Callbacks that an operation promised to run later on the main thread.
// deliver() runs those queued before it started, in order; ones queued meanwhile wait a pump.
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

class PendingCallbacks {
  public:
    void post(std::function<void()> callback);
    // If a callback throws, the ones after it stay queued for the next delivery.
    void deliver();
    std::size_t size() const { return queue_.size(); }

  private:
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
