/*
 * Keeps each opened controller under its joystick instance id, because SDL announces an arrival by
 * device index but a removal by instance id.
 */
#include "platform/backend/sdl/SdlControllers.h"

#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace engine {

SdlControllers::SdlControllers() {
    try {
        subsystem_.emplace(SDL_INIT_GAMECONTROLLER);
    } catch (const std::runtime_error& e) {
        Log::warning(std::string("No game controllers: ") + e.what());
    }
}

void SdlControllers::open(int device) {
    if (!subsystem_ || !SDL_IsGameController(device)) return;
    std::unique_ptr<SDL_GameController, Closer> c(SDL_GameControllerOpen(device));
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
    const char* name = SDL_GameControllerName(c.get());
    Log::info(std::string("Game controller: ") + (name != nullptr ? name : "unnamed"));
    // Should a controller be announced twice, the id is the same and the earlier handle is dropped
    // here; SDL counts opens, so the device stays open through the new one.
    open_[id] = std::move(c);
}

void SdlControllers::close(SDL_JoystickID instance) {
    open_.erase(instance);
}

}  // namespace engine
