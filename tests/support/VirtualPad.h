#pragma once
// VirtualPad: a game controller made in SDL itself (a virtual joystick of the game-controller
// kind, mapped like a standard pad), so tests press its buttons as a player's thumb would and
// the events come through SDL's game controller API as from a real pad. Attach it after the
// window exists: the window's input opens it when SDL announces it.
#include <SDL.h>

namespace testsupport {

class VirtualPad {
  public:
    VirtualPad() {
        // Tests share one display: another test's window may hold the focus, and SDL keeps a
        // pad's events from a window without it unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        initialised_ = true;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Quillmere test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    // The standard mapping of a virtual pad numbers its buttons as SDL's controller buttons.
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

  private:
    bool initialised_ = false;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testsupport
