/*
 * playClip asks open for a controller before each clip, so one plugged in or swapped between clips
 * is picked up without this class handling device events.
 */
#include "platform/backend/sdl/SdlRumbleHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/backend/sdl/SdlSubsystem.h"

namespace engine {

void SdlRumbleHaptics::Closer::operator()(_SDL_GameController* c) const {
    SDL_GameControllerClose(c);
}

SdlRumbleHaptics::SdlRumbleHaptics() {
    try {
        subsystem_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);
    } catch (const std::runtime_error&) {
        // No controller support on this machine: haptics stay silent.
    }
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    controller_.reset();  // before the subsystem closes
}

bool SdlRumbleHaptics::open() {
    if (!subsystem_) return false;
    if (controller_ && SDL_GameControllerGetAttached(controller_.get())) return true;
    // Lets go of a controller that went away before looking for another.
    controller_.reset();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_.reset(SDL_GameControllerOpen(i));
        if (controller_) return true;
    }
    return false;
}

void SdlRumbleHaptics::playClip(const HapticClip& clip) {
    if (!open()) return;
    // Clamped before the cast, since a float outside Uint16's range has no defined result there;
    // an intensity of 0.5 gives 32767 of 65535.
    const auto strength = static_cast<Uint16>(std::clamp(clip.intensity, 0.0f, 1.0f) * 0xFFFF);
    // A shorter clip, even one of zero length, still rumbles for about 20 ms.
    const auto length_ms = static_cast<Uint32>(std::max(clip.duration_s, 0.02f) * 1000);
    SDL_GameControllerRumble(controller_.get(), strength, strength, length_ms);
}

}  // namespace engine
