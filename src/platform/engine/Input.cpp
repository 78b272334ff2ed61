#include "platform/engine/Input.h"

#include <algorithm>

namespace qm {

bool Input::keyDownThisFrame(Key key) const {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

int Input::keyDownCount(Key key) const {
    return static_cast<int>(std::count(frameKeys_.begin(), frameKeys_.end(), key));
}

void Input::dispatch(const std::function<void(Vec2)>& onClick,
                     const std::function<void(bool)>& onFocus,
                     const std::function<void(const PointerChange&)>& onPointer) {
    frameKeys_.swap(keys_);
    keys_.clear();
    // Handlers may queue more input; that waits for the next frame.
    std::vector<bool> focus;
    focus.swap(focus_);
    for (bool f : focus)
        onFocus(f);
    std::vector<PointerChange> pointers;
    pointers.swap(pointers_);
    if (onPointer) {
        for (const PointerChange& c : pointers)
            onPointer(c);
    }
    std::vector<Vec2> clicks;
    clicks.swap(clicks_);
    for (Vec2 p : clicks)
        onClick(p);
}

}  // namespace qm
