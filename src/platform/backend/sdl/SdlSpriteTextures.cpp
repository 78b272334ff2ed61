#include "platform/backend/sdl/SdlSpriteTextures.h"

namespace qm {
namespace {

// What a sprite keeps of its upload. Careful: it may outlive the renderer (sprites are shared and
// cached), and then the renderer has already freed the texture.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int version = 0;
    int width = 0, height = 0;
    std::weak_ptr<int> owner;

    ~SpriteTexture() {
        if (!owner.expired()) SDL_DestroyTexture(texture);
    }
};

}  // namespace

SDL_Texture* SdlSpriteTextures::textureFor(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height)) {
        return nullptr;
    }
    auto* held = static_cast<SpriteTexture*>(sprite.texture.get());
    const bool ours = held != nullptr && held->owner.lock() == alive_;
    if (ours && held->version == sprite.version) return held->texture;
    const int pitch = sprite.width * 4;
    if (ours && held->width == sprite.width && held->height == sprite.height) {
        SDL_UpdateTexture(held->texture, nullptr, sprite.pixels.data(), pitch);
        held->version = sprite.version;
        ++uploads_;
        return held->texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, sprite.pixels.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto upload = std::make_shared<SpriteTexture>();
    upload->texture = texture;
    upload->version = sprite.version;
    upload->width = sprite.width;
    upload->height = sprite.height;
    upload->owner = alive_;
    sprite.texture = std::move(upload);
    ++uploads_;
    return texture;
}

}  // namespace qm
