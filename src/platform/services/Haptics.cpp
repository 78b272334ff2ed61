/*
 * Gates every clip on the switch; clips played while off are dropped, not queued.
 */
#include "platform/services/Haptics.h"

namespace engine {

void Haptics::play(const HapticClip& clip) {
    if (enabled_) playClip(clip);
}

void RecordingHaptics::playClip(const HapticClip& clip) {
    played_.push_back(clip.name);
}

}  // namespace engine
