#include "platform/backend/sdl/SdlSpriteTextures.h"

#include <algorithm>
#include <set>

namespace qm {

struct SdlSpriteTextures::State {
    explicit State(SDL_Renderer* r) : renderer(r), atlas(r) {}
    ~State() {
        for (SDL_Texture* t : own)
            SDL_DestroyTexture(t);
    }

    SDL_Renderer* renderer;
    SdlAtlas atlas;
    std::set<SDL_Texture*> own;  // textures of large sprites, freed with this state
    long uploads = 0, created = 0;
};

namespace {

// What a sprite keeps of its upload. Careful: it may outlive the renderer (sprites are shared and
// cached), so it reaches its owner only through a weak reference.
struct Upload {
    std::weak_ptr<SdlSpriteTextures::State> owner;
    const SdlSpriteTextures::State* ownerAddress = nullptr;
    SdlAtlas::Place place;       // in the atlas, or
    SDL_Texture* own = nullptr;  // a texture of its own
    int version = 0;
    int width = 0, height = 0;
    bool opaque = false;

    ~Upload() {
        const auto state = owner.lock();
        if (!state) return;
        if (own != nullptr) {
            state->own.erase(own);
            SDL_DestroyTexture(own);
        } else {
            state->atlas.remove(place);
        }
    }

    SpriteTexture placed() const {
        if (own != nullptr) return {own, {0, 0, width, height}, width, height, opaque};
        return {place.texture, place.rect, SdlAtlas::kPageSize, SdlAtlas::kPageSize, opaque};
    }
};

const uint32_t* pixelsOf(const Sprite& sprite) {
    return sprite.pixels.data();
}

bool isOpaque(const Sprite& sprite) {
    return std::all_of(sprite.pixels.begin(), sprite.pixels.end(),
                       [](uint32_t p) { return (p >> 24) == 0xFF; });
}

}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer)
    : state_(std::make_shared<State>(renderer)) {}

SdlSpriteTextures::~SdlSpriteTextures() = default;

SdlAtlas& SdlSpriteTextures::atlas() {
    return state_->atlas;
}
const SdlAtlas& SdlSpriteTextures::atlas() const {
    return state_->atlas;
}
long SdlSpriteTextures::uploads() const {
    return state_->uploads;
}
long SdlSpriteTextures::texturesCreated() const {
    return state_->created + state_->atlas.texturesCreated();
}

SpriteTexture SdlSpriteTextures::textureFor(const Sprite& sprite) {
    const int w = sprite.width, h = sprite.height;
    if (w <= 0 || h <= 0 ||
        sprite.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        return {};
    }
    auto* held = static_cast<Upload*>(sprite.texture.get());
    const bool ours =
        held != nullptr && held->ownerAddress == state_.get() && !held->owner.expired();
    if (ours && held->version == sprite.version) return held->placed();
    State& s = *state_;
    if (ours && held->width == w && held->height == h) {
        // New pixels, same size: into the same place.
        if (held->own != nullptr) {
            SDL_UpdateTexture(held->own, nullptr, pixelsOf(sprite), w * 4);
        } else {
            s.atlas.write(held->place, pixelsOf(sprite), w, SdlAtlas::Edge::Repeat);
        }
        ++s.uploads;
        held->version = sprite.version;
        held->opaque = isOpaque(sprite);
        return held->placed();
    }
    auto made = std::make_shared<Upload>();
    made->owner = state_;
    made->ownerAddress = state_.get();
    made->version = sprite.version;
    made->width = w;
    made->height = h;
    made->opaque = isOpaque(sprite);
    made->place = s.atlas.add(pixelsOf(sprite), w, h, w, SdlAtlas::Edge::Repeat);
    if (!made->place) {
        TexturePtr own(
            SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!own) return {};
        ++s.created;
        SDL_SetTextureBlendMode(own.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(own.get(), SDL_ScaleModeLinear);
        SDL_UpdateTexture(own.get(), nullptr, pixelsOf(sprite), w * 4);
        made->own = own.release();
        s.own.insert(made->own);
    }
    ++s.uploads;
    // Replacing the old upload frees its place (or texture) for reuse.
    sprite.texture = std::move(made);
    return static_cast<Upload*>(sprite.texture.get())->placed();
}

}  // namespace qm
