// The desktop's frame loop: sleeps rather than spins between frames.
#include <SDL.h>

#include "platform/backend/sdl/FrameLoop.h"

namespace engine {

int runFrameLoop(std::function<FrameOutcome()> frame) {
    for (;;) {
        const FrameOutcome outcome = frame();
        if (outcome.exitCode) return *outcome.exitCode;
        if (outcome.wait_s > 0.0005) SDL_Delay(static_cast<Uint32>(outcome.wait_s * 1000 + 0.5));
    }
}

}  // namespace engine
