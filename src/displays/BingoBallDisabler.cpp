/*
 * Switches its own object off without destroying it, so the view can be shown again.
 */
#include "displays/BingoBallDisabler.h"

#include "platform/engine/SceneObject.h"

namespace quill {

void BingoBallDisabler::DisableBingoBall() {
    object().setActive(false);
}

}  // namespace quill
