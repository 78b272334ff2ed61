/*
 * Copies a sprite's pixels into an SDL surface and hands that to the window or to the PNG encoder.
 * setWindowIcon and savePng both start from surfaceOf and report its null result as a failure.
 * savePng then relies on writePng, which logs nothing itself but returns its reason as text.
 */
#include "platform/backend/sdl/SdlSpriteImage.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/OutputFile.h"
#include "platform/log/Log.h"

namespace engine {

SurfacePtr surfaceOf(const Sprite& sprite) {
    const size_t count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
    // A pixel count that doesn't match the size is refused as well, because the copy below reads
    // width * height pixels.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.size() != count) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const size_t row = static_cast<size_t>(sprite.width) * sizeof(uint32_t);
    for (int y = 0; y < sprite.height; ++y) {
        // Copied row by row, because SDL may pad a surface's rows: pitch is their real length in
        // bytes and can exceed width * 4.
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
    const std::string failure = surface ? writePng(*surface, file) : "empty picture";
    if (!failure.empty()) {
        Log::error("Cannot write " + file.string() + ": " + failure);
        return false;
    }
    return true;
}

std::string writePng(SDL_Surface& surface, const std::filesystem::path& file) {
    // Encoded in memory first: SDL's own file writer never reports a short write or a failed
    // close. Deflate's worst case adds little to the raw pixels, so this always holds them.
    std::vector<unsigned char> png(
        static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h) + (1 << 16));
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> memory(
        SDL_RWFromMem(png.data(), static_cast<int>(png.size())), SDL_RWclose);
    // The 0 keeps the stream open after the save: its position then tells the encoded size, and
    // `memory` closes it on return.
    if (!memory || IMG_SavePNG_RW(&surface, memory.get(), 0) != 0) return IMG_GetError();
    const auto size = static_cast<size_t>(SDL_RWtell(memory.get()));
    return OutputFile::writeWhole(file, {reinterpret_cast<const char*>(png.data()), size});
}

}  // namespace engine
