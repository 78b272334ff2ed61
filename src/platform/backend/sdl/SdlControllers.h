#pragma once
// SdlControllers: the game controllers plugged in, opened as they arrive (SDL then sends their
// button events) and closed as they leave. Holds SDL's controller subsystem open while it
// lives; without one (no support on this system) it simply opens nothing.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/backend/sdl/SdlSubsystem.h"

namespace engine {

class SdlControllers {
  public:
    SdlControllers();
    // `device` is the joystick index of an added controller.
    void open(int device);
    // `instance` is the joystick instance id of a removed one.
    void close(SDL_JoystickID instance);
    std::size_t count() const { return open_.size(); }

  private:
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    std::optional<SdlSubsystem> subsystem_;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open_;
};

}  // namespace engine
