/*
 * Hands a link to SDL and logs a warning with SDL's reason on failure.
 */
#include "platform/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace qm {

void SdlUrlOpener::open(std::string url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("Cannot open " + url + ": " + SDL_GetError());
    }
}

}  // namespace qm
