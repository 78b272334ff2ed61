#include "platform/ui/RectTransform.h"

#include <typeinfo>

namespace engine {

void RectTransform::onAttached() {
    object().setPlacement(this);
}

void RectTransform::onDestroy() {
    object().setPlacement(nullptr);
}

const RectTransform* RectTransform::parentRect() const {
    // Every position read walks this up the tree: take the parent's placement rather than search
    // its components, and skip the cast's walk of the bases when the type matches outright.
    const SceneObject* p = object().parent();
    const LocalPlacement* placed = p ? p->placement() : nullptr;
    if (placed != nullptr && typeid(*placed) == typeid(RectTransform)) {
        return static_cast<const RectTransform*>(placed);
    }
    // Handles classes derived from RectTransform, and gives null for another kind of placement or
    // for none.
    return dynamic_cast<const RectTransform*>(placed);
}

Vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return sizeDelta;
    // Anchored at one point (most rectangles), the parent's size counts zero times: its walk up
    // the tree is spared. 0 + delta is the sum the full formula makes, to a zero's sign.
    if (anchorMin == anchorMax) return Vec2{} + sizeDelta;
    return parent->size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::localRect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
    const Vec3 p = object().position();
    const Vec3 scale = object().lossyScale();
    const Vec2 s = size() * Vec2{scale.x, scale.y};
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return {};
    const Rect r = parent->localRect();
    const Vec2 parentSize{r.width, r.height};
    // The pivot picks the point between the two anchors, so for stretched anchors the reference
    // moves with it.
    const Vec2 a = anchorMin + (anchorMax - anchorMin) * pivot;
    return Vec2{r.x, r.y} + parentSize * a;
}

Vec3 RectTransform::placedLocalPosition() const {
    const Vec2 p = anchorReference() + anchored_;
    return {p.x, p.y, z_};
}

// The inverse of placedLocalPosition: the reference is taken off again, so a position written here
// reads back the same.
void RectTransform::placeLocalPosition(Vec3 p) {
    anchored_ = p.xy() - anchorReference();
    z_ = p.z;
}

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // Uses the current pivot, so set the pivot first; changing it afterwards shifts both corners.
    anchored_ = min + sizeDelta * pivot;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsets({left, bottom}, {-right, -top});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    anchored_ = position;
}

}  // namespace engine
