/*
 * Both outputs go through surfaceOf, which copies the sprite into a surface that its handle frees.
 * A null surface is how a sprite without usable pixels is reported, and the callers turn it into
 * false.
 */
#include "platform/backend/sdl/SdlSpriteImage.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace qm {

SurfacePtr surfaceOf(const Sprite& sprite) {
    const size_t count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
    // The pixel count must match exactly, so a sprite that has only a recipe and no pixels is
    // refused too.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.size() != count) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const size_t row = static_cast<size_t>(sprite.width) * sizeof(uint32_t);
    // Copied row by row because SDL may pad its rows: pitch counts bytes and can exceed the width
    // times 4, while the sprite's rows are packed.
    for (int y = 0; y < sprite.height; ++y) {
        std::memcpy(
            static_cast<char*>(surface->pixels) +
                static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
            sprite.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sprite.width), row);
    }
    return surface;
}

bool setWindowIcon(SDL_Window* window, const Sprite& icon) {
    SurfacePtr surface = surfaceOf(icon);
    if (!surface || window == nullptr) return false;
    SDL_SetWindowIcon(window, surface.get());
    return true;
}

bool savePng(const Sprite& sprite, const std::filesystem::path& file) {
    SurfacePtr surface = surfaceOf(sprite);
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::error("Cannot write " + file.string() + ": " +
                   (surface ? std::string(IMG_GetError()) : std::string("empty picture")));
        return false;
    }
    return true;
}

}  // namespace qm
