/*
 * Gives a canvas object a RectTransform of the reference size.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Canvas::onAttached() {
    SceneObject& o = object();
    RectTransform* rect = o.get<RectTransform>();
    if (rect == nullptr) rect = &o.add<RectTransform>();
    rect->sizeDelta = kReferenceSize;
    rect->pivot = {0.5f, 0.5f};
    // With the pivot in the middle, (540, 960) puts the bottom-left corner at the origin.
    if (o.parent() == nullptr) o.setLocalPosition({kReferenceSize.x / 2, kReferenceSize.y / 2, 0});
}

}  // namespace engine
