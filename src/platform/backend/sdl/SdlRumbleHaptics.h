#pragma once
// SdlRumbleHaptics: haptic clips as a game controller's rumble, on the first controller that is
// plugged in (looked for again when none is open or it went away); silent without one. The
// clip's intensity drives both motors, its duration the rumble's length.
#include <memory>
#include <optional>

#include "platform/services/Haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlSubsystem;

class SdlRumbleHaptics : public Haptics {
  public:
    SdlRumbleHaptics();
    ~SdlRumbleHaptics() override;

    bool hasController() const { return controller_ != nullptr; }

  protected:
    void playClip(const HapticClip& clip) override;

  private:
    bool open();

    std::unique_ptr<SdlSubsystem> subsystem_;  // null when controllers are unavailable
    struct Closer {
        void operator()(_SDL_GameController* c) const;
    };
    std::unique_ptr<_SDL_GameController, Closer> controller_;
};

}  // namespace engine
