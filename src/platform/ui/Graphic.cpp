/*
 * Looks up the RectTransform on the graphic's own object at each call, and throws an error naming
 * the object when there is none.
 */
#include "platform/ui/Graphic.h"

#include <stdexcept>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rect() const {
    RectTransform* r = object().get<RectTransform>();
    if (r == nullptr)
        throw std::logic_error("UI object '" + object().name() + "' has no RectTransform");
    return *r;
}

}  // namespace engine
