#include "platform/engine/Input.h"

#include <algorithm>

namespace qm {

bool Input::keyDownThisFrame(Key key) const {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::dispatch(const std::function<void(Vec2)>& onClick,
                     const std::function<void(bool)>& onFocus) {
    frameKeys_.swap(keys_);
    keys_.clear();
    // Handlers may queue more input; that waits for the next frame. The lists swap with ones
    // kept for the purpose, so their storage is reused and a tap allocates nothing.
    dispatchedFocus_.clear();
    dispatchedFocus_.swap(focus_);
    for (bool f : dispatchedFocus_)
        onFocus(f);
    dispatchedClicks_.clear();
    dispatchedClicks_.swap(clicks_);
    for (Vec2 p : dispatchedClicks_)
        onClick(p);
}

}  // namespace qm
