#include "platform/backend/sdl/SdlSpriteTextures.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace engine {
namespace {
struct Upload;
}  // namespace

struct SdlSpriteTextures::State {
    explicit State(SDL_Renderer* r) : renderer(r), atlas(r) {}
    ~State() {
        for (SDL_Texture* t : own)
            SDL_DestroyTexture(t);
    }

    SDL_Renderer* renderer;
    SdlAtlas atlas;
    SpriteCache cache;
    std::set<SDL_Texture*> own;        // textures of large sprites, freed with this state
    std::unordered_set<Upload*> live;  // every upload still held by a sprite
    long uploads = 0, created = 0;
    long frame = 0;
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
    int width = 0, height = 0;  // the pixels uploaded
    float scale = 1;            // of the design size, for painted sprites
    bool opaque = false;
    long lastDrawnFrame = 0;

    ~Upload() {
        const auto state = owner.lock();
        if (!state) return;
        state->live.erase(this);
        if (own != nullptr) {
            state->own.erase(own);
            SDL_DestroyTexture(own);
        } else {
            state->atlas.remove(place);
        }
    }

    // False once its place in the atlas was given back.
    bool held() const { return own != nullptr || place; }

    SpriteTexture placed() const {
        if (own != nullptr) return {own, {0, 0, width, height}, width, height, opaque};
        return {place.texture, place.rect, place.pageSize, place.pageSize, opaque};
    }
};

bool isOpaque(const std::vector<uint32_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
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

void SdlSpriteTextures::useDiskCache(std::filesystem::path folder) {
    state_->cache = SpriteCache(std::move(folder));
}

const SpriteCache& SdlSpriteTextures::cache() const {
    return state_->cache;
}

void SdlSpriteTextures::endFrame() {
    ++state_->frame;
}

bool SdlSpriteTextures::dropUnshown() {
    State& s = *state_;
    bool any = false;
    for (Upload* upload : s.live) {
        if (upload->own != nullptr || !upload->place || upload->lastDrawnFrame >= s.frame - 1)
            continue;
        s.atlas.remove(upload->place);
        upload->place = {};
        any = true;
    }
    return any;
}

SpriteTexture SdlSpriteTextures::textureFor(const Sprite& sprite, float scale) {
    const bool given = !sprite.pixels.empty() || !sprite.recipe;
    if (sprite.width <= 0 || sprite.height <= 0 ||
        (given && sprite.pixels.size() <
                      static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height))) {
        return {};
    }
    scale = given ? 1 : std::clamp(scale, 1.0f / 64, 1.0f);
    auto* held = static_cast<Upload*>(sprite.texture.get());
    // An upload whose place was given back is made again, as if there were none.
    const bool ours = held != nullptr && held->ownerAddress == state_.get() &&
                      !held->owner.expired() && held->held();
    State& s = *state_;
    if (ours) held->lastDrawnFrame = s.frame;
    if (ours && held->version == sprite.version && held->scale >= scale) return held->placed();
    // Painted here and let go of once uploaded: the texture is the only copy kept.
    SpritePixels painted;
    if (!given) painted = s.cache.pixelsFor(sprite, ours ? std::max(scale, held->scale) : scale);
    const std::vector<uint32_t>& pixels = given ? sprite.pixels : painted.pixels;
    const int w = given ? sprite.width : painted.width, h = given ? sprite.height : painted.height;
    const float paintedScale = ours ? std::max(scale, held->scale) : scale;
    if (ours && held->width == w && held->height == h) {
        // New pixels, same size: into the same place.
        if (held->own != nullptr) {
            SDL_UpdateTexture(held->own, nullptr, pixels.data(), w * 4);
        } else {
            s.atlas.write(held->place, pixels.data(), w, SdlAtlas::Edge::Repeat);
        }
        ++s.uploads;
        held->version = sprite.version;
        held->scale = paintedScale;
        held->opaque = isOpaque(pixels);
        return held->placed();
    }
    auto made = std::make_shared<Upload>();
    made->owner = state_;
    made->ownerAddress = state_.get();
    made->version = sprite.version;
    made->width = w;
    made->height = h;
    made->scale = paintedScale;
    made->opaque = isOpaque(pixels);
    made->lastDrawnFrame = s.frame;
    made->place = s.atlas.add(pixels.data(), w, h, w, SdlAtlas::Edge::Repeat);
    if (!made->place) {
        TexturePtr own(
            SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!own) return {};
        ++s.created;
        SDL_SetTextureBlendMode(own.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(own.get(), SDL_ScaleModeLinear);
        SDL_UpdateTexture(own.get(), nullptr, pixels.data(), w * 4);
        made->own = own.release();
        s.own.insert(made->own);
    }
    ++s.uploads;
    s.live.insert(made.get());
    // Replacing the old upload frees its place (or texture) for reuse.
    sprite.texture = std::move(made);
    return static_cast<Upload*>(sprite.texture.get())->placed();
}

}  // namespace engine
