/*
 * Pairs each SDL or SDL_ttf start with its stop; a constructor that throws leaves no object, so
 * its destructor never runs a stop for it.
 */
#include "platform/backend/sdl/SdlSubsystem.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags) {
    if (SDL_InitSubSystem(flags) != 0) throw std::runtime_error(SDL_GetError());
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(flags_);
    // Zero means no subsystem is left open.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Fonts unavailable: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

}  // namespace engine
