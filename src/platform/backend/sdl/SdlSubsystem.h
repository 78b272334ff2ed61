#pragma once
// SdlSubsystem: SDL subsystems (video, audio) held open while it lives. SDL counts the opens,
// so several holders of one subsystem are fine; the last one out shuts SDL down.
#include <SDL.h>

namespace engine {

class SdlSubsystem {
  public:
    // Throws std::runtime_error with SDL's reason when the subsystem cannot start.
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  private:
    Uint32 flags_;
};

// The font library, open while it lives (also counted by SDL_ttf).
class TtfLibrary {
  public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

}  // namespace engine
