/*
 * Queues callbacks and runs them in batches, first in, first out.
 */
#include "platform/services/PendingCallbacks.h"

#include <utility>

namespace engine {

void PendingCallbacks::post(std::function<void()> callback) {
    if (callback) queue_.push_back(std::move(callback));
}

void PendingCallbacks::deliver() {
    // Fixing the count first keeps a callback that posts again from looping forever.
    std::size_t due = queue_.size();
    while (due > 0 && !queue_.empty()) {
        std::function<void()> next = std::move(queue_.front());
        queue_.pop_front();
        --due;
        next();
    }
}

}  // namespace engine
