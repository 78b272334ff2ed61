// The browser allows sound only after the player's gesture and has no threads: the device opens
// on the frame after the first touch, click or key press, and clips decode one a frame
// (GestureAudioBackend). SDL reports each event to a watch as the page receives it.
#include <SDL.h>

#include "platform/audio/GestureAudioBackend.h"
#include "platform/backend/sdl/SdlAudioBackend.h"

namespace engine {
namespace {

bool gestureSeen = false;

int watchForGesture(void* /*unused*/, SDL_Event* event) {
    switch (event->type) {
        case SDL_FINGERDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_KEYDOWN:
            gestureSeen = true;
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::openInBackground() {
    static const bool watching = (SDL_AddEventWatch(&watchForGesture, nullptr), true);
    (void)watching;
    return std::make_unique<GestureAudioBackend>(&SdlAudioBackend::tryOpen,
                                                 [] { return gestureSeen; });
}

}  // namespace engine
