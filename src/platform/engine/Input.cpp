#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::keyDownThisFrame(Key key) const {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

int Input::keyDownCount(Key key) const {
    return static_cast<int>(std::count(frameKeys_.begin(), frameKeys_.end(), key));
}

void Input::dispatch(const std::function<void(const PointerEvent&)>& onPointer,
                     const std::function<void(bool)>& onFocus) {
    frameKeys_.swap(keys_);
    keys_.clear();
    // Handlers may queue more input; that waits for the next frame. The lists swap with ones
    // kept for the purpose, so their storage is reused and a tap allocates nothing.
    dispatchedFocus_.clear();
    dispatchedFocus_.swap(focus_);
    for (bool f : dispatchedFocus_)
        onFocus(f);
    // Two buffers swapped back and forth: an idle frame allocates nothing.
    dispatching_.clear();
    dispatching_.swap(pointer_);
    for (const PointerEvent& e : dispatching_)
        onPointer(e);
}

}  // namespace engine
