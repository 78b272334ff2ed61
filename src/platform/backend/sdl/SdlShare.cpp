/*
 * A failed copy is logged and leaves `onShared` uncalled, so the player is told only once the text
 * is on the clipboard.
 */
#include "platform/backend/sdl/SdlShare.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {

void SdlShare::share(std::string subject, std::string text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning("Cannot share \"" + subject + "\": " + SDL_GetError());
        return;
    }
    Log::info("Shared \"" + subject + "\": the text is on the clipboard");
    if (onShared) onShared();
}

}  // namespace engine
