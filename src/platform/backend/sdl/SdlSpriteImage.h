#pragma once
// A sprite's pixels outside the renderer: as a window's icon and as a PNG file. Both copy the
// pixels, so the sprite may go once they return.
#include <filesystem>
#include <string>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/ui/Sprite.h"

namespace engine {

// An SDL surface holding a copy of the sprite (RGBA32); none for an empty sprite.
SurfacePtr surfaceOf(const Sprite& sprite);
// Gives the window this icon (the title bar, the task switcher); false for an empty sprite.
bool setWindowIcon(SDL_Window* window, const Sprite& icon);
// Writes the sprite as PNG; logs and returns false on failure.
bool savePng(const Sprite& sprite, const std::filesystem::path& file);
// Writes the surface as PNG, as an OutputFile; the reason it failed, or empty.
std::string writePng(SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace engine
