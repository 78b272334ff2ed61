/*
 * Applies the stored choice once, on creation, and ignores the value that applyStoredHaptic
 * returns.
 */
#include "shell/HapticPreference.h"

#include "platform/engine/Engine.h"
#include "shell/LevelsPanelBase.h"

namespace game {

void HapticPreference::onCreate() {
    applyStoredHaptic(engine(), engine().services().haptics.get());
}

}  // namespace game
