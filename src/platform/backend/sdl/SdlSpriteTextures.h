#pragma once
// SdlSpriteTextures: sprites uploaded to one renderer's textures. The upload is kept in the
// sprite itself (Sprite::texture) and made again only when the sprite's version changes or it
// was uploaded for another renderer. Uploads left in sprites after this dies are never touched.
#include <memory>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/ui/Sprite.h"

namespace qm {

class SdlSpriteTextures {
public:
    explicit SdlSpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null for an empty sprite or when the renderer refuses.
    SDL_Texture* textureFor(const Sprite& sprite);
    long uploads() const { return uploads_; }

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires with this object
    long uploads_ = 0;
};

}  // namespace qm
