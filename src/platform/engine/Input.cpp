#include "platform/engine/Input.h"

#include <algorithm>

namespace qm {

bool Input::keyDownThisFrame(Key key) const {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::dispatch(const std::function<void(const PointerEvent&)>& onPointer,
                     const std::function<void(bool)>& onFocus) {
    frameKeys_.swap(keys_);
    keys_.clear();
    // Handlers may queue more input; that waits for the next frame.
    std::vector<bool> focus;
    focus.swap(focus_);
    for (bool f : focus)
        onFocus(f);
    // Two buffers swapped back and forth: an idle frame allocates nothing.
    dispatching_.clear();
    dispatching_.swap(pointer_);
    for (const PointerEvent& e : dispatching_)
        onPointer(e);
}

}  // namespace qm
