#pragma once
// SdlSpriteTextures: sprites uploaded to one renderer. A sprite with a recipe is painted here
// (through the disk cache, when one is set) at the scale it is asked for, and its pixels are let
// go once uploaded. Sprites up to SdlAtlas::kLargest share the atlas pages (which the text cache
// fills too); a larger one gets a texture of its own. The upload is kept in the sprite itself
// (Sprite::texture) and made again only when the sprite's version changes, it is asked for at a
// larger scale than it was painted at, or it was uploaded for another renderer; a dead sprite's
// place in a page is reused. A sprite that lives on undrawn (a cache of art keeps it) gives its
// place back when the atlas is full (dropUnshown) and is made again the next time it is drawn.
// Uploads left in sprites after this dies are never touched.
#include <memory>

#include "platform/backend/sdl/SdlAtlas.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCache.h"

namespace engine {

// Where a picture's pixels are: a texture and the rectangle inside it.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw
    SDL_Rect source{};
    int textureWidth = 0, textureHeight = 0;
    bool opaque = false;  // every pixel fully opaque: drawn at full alpha it needs no blending

    explicit operator bool() const { return texture != nullptr; }
    // A 0..1 position across the picture (y down) as texture coordinates.
    SDL_FPoint uv(float u, float v) const {
        return {(static_cast<float>(source.x) + u * static_cast<float>(source.w)) /
                    static_cast<float>(textureWidth),
                (static_cast<float>(source.y) + v * static_cast<float>(source.h)) /
                    static_cast<float>(textureHeight)};
    }
};

class SdlSpriteTextures {
  public:
    explicit SdlSpriteTextures(SDL_Renderer* renderer);
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // Empty for an empty sprite or when the renderer refuses. `scale` (0..1] is how large a
    // painted sprite is wanted against its design size; given pixels ignore it.
    SpriteTexture textureFor(const Sprite& sprite, float scale = 1);
    // Where painted pictures are kept between runs; none by default.
    void useDiskCache(std::filesystem::path folder);
    // Call once per drawn frame.
    void endFrame();
    // Gives back the atlas places of sprites not drawn last frame or in this one; true when any
    // went.
    bool dropUnshown();

    // The shared pages. Careful: whatever else puts pictures in it must let go of them before
    // this dies.
    SdlAtlas& atlas();
    const SdlAtlas& atlas() const;

    long uploads() const;  // sprite pixels sent to the renderer
    const SpriteCache& cache() const;
    long texturesCreated() const;  // atlas pages and sprites' own textures
    int pages() const { return atlas().pages(); }

    struct State;

  private:
    std::shared_ptr<State> state_;  // held weakly by the uploads in sprites
};

}  // namespace engine
