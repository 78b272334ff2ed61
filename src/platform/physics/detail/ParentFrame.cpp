/*
 * Converts between world and local positions through one remembered parent, read again when an
 * object has a different one.
 */
#include "platform/physics/detail/ParentFrame.h"

#include "platform/engine/SceneObject.h"

namespace engine {

void ParentFrame::take(const SceneObject& parent) {
    if (&parent == parent_) return;
    parent_ = &parent;
    position_ = parent.position();
    scale_ = parent.lossyScale();
}

Vec3 ParentFrame::position(const SceneObject& o) {
    const SceneObject* parent = o.parent();
    if (parent == nullptr) return o.localPosition();
    take(*parent);
    // With the parent at x 100 and scale 2, local x 10 reads as 120; setPosition turns 120 back
    // into (120 - 100) / 2 = 10.
    return position_ + scale_ * o.localPosition();
}

void ParentFrame::setPosition(SceneObject& o, Vec3 world) {
    if (const SceneObject* parent = o.parent()) {
        take(*parent);
        o.setLocalPosition(divide(world - position_, scale_));
    } else {
        o.setLocalPosition(world);
    }
    // Moving an object with children may have moved the parent kept here.
    if (!o.children().empty()) parent_ = nullptr;
}

}  // namespace engine
