/*
 * Deactivates the whole scene object it sits on, not just itself.
 */
#include "displays/BingoBallDisabler.h"

#include "platform/engine/SceneObject.h"

namespace game {

void BingoBallDisabler::DisableBingoBall() {
    object().setActive(false);
}

}  // namespace game
