/*
 * Keeps one held button per pointer and switches its pressed look as pointer changes arrive. A
 * press raycasts for a button and records it; leaving its rectangle or lifting the pointer clears
 * both the look and the record.
 */
#include "platform/ui/PressTracker.h"

#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void PressTracker::handle(Scene& scene, const PointerChange& change) {
    const auto release = [this](long pointer) {
        const auto it = held_.find(pointer);
        if (it == held_.end()) return;
        if (Button* b = it->second.get()) b->setHeld(false);
        held_.erase(it);
    };
    switch (change.kind) {
        case PointerChange::Kind::Down: {
            // A second press without a lift between would otherwise overwrite the entry and leave
            // the earlier button looking pressed.
            release(change.pointer);
            Button* b = raycast(scene, change.at).button;
            if (b == nullptr) return;
            b->setHeld(true);
            held_[change.pointer] = b;
            break;
        }
        case PointerChange::Kind::Move: {
            Button* b = held(change.pointer);
            const RectTransform* r = b ? b->object().get<RectTransform>() : nullptr;
            // A button without a rectangle has no area to stay inside, so any move releases it.
            if (b != nullptr && (r == nullptr || !r->containsWorld(change.at)))
                release(change.pointer);
            break;
        }
        case PointerChange::Kind::Up:
            release(change.pointer);
            break;
    }
}

Button* PressTracker::held(long pointer) const {
    const auto it = held_.find(pointer);
    return it == held_.end() ? nullptr : it->second.get();
}

}  // namespace engine
