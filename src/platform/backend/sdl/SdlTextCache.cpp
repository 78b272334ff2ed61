/*
 * Finds or draws the picture for a label's text. A lookup goes from the label's own slot, to the
 * pictures shared by text and style, to a fresh render that tries the atlas before making a
 * texture. Each hit stamps slot and picture with the current frame number, and both the periodic
 * sweep and the early drop compare those stamps to decide what goes. endFrame must therefore run
 * once per frame, or nothing ages.
 */
#include "platform/backend/sdl/SdlTextCache.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/Label.h"

namespace engine {
namespace {

// The bounds of the pixels a glyph covers at least half (the look check's idea of the text's
// place); the rest of the picture is the font's line height.
SDL_Rect inkOf(SDL_Surface& surface) {
    // Rows are read as 32-bit pixels, so the surface must have four bytes per pixel. x1 and y1 are
    // exclusive: ink in columns 3 to 7 gives x0 = 3, x1 = 8, width 5. With no ink x1 stays 0 and
    // the result is empty.
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    int x0 = surface.w, y0 = surface.h, x1 = 0, y1 = 0;
    const SDL_PixelFormat& f = *surface.format;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if (((row[x] & f.Amask) >> f.Ashift) < 128) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
}

}  // namespace

// Member order matters here: ttf_ is declared before fonts_, so the library starts before any font
// opens and quits after they are closed.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlAtlas& atlas, FontFiles fonts)
    : renderer_(renderer), files_(std::move(fonts)), atlas_(atlas) {}

TTF_Font* SdlTextCache::font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const std::filesystem::path& file = bold ? files_.bold : files_.regular;
    FontPtr opened(TTF_OpenFont(file.string().c_str(), pixelSize));
    // A failure isn't stored, so each later call tries the file again, but one flag for all sizes
    // and weights keeps the log to a single line.
    if (!opened) {
        if (!fontErrorLogged_)
            Log::error("Font unavailable: " + file.string() + ": " + TTF_GetError());
        fontErrorLogged_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

bool SdlTextCache::glyphEdges(const std::string& text, const TextStyle& style,
                              std::vector<int>& edges) {
    edges.clear();
    if (style.wrapWidth >= 0 || text.find('\n') != std::string::npos) return false;
    TTF_Font* f = font(style.pixelSize, style.bold);
    if (f == nullptr) return false;
    edges.push_back(0);
    std::string prefix;
    for (size_t i = 0; i < text.size();) {
        // One UTF-8 sequence: a lead byte and its continuation bytes.
        size_t next = i + 1;
        // Continuation bytes have the top bits 10: in C3 A9, A9 & C0 is 80, so both bytes form one
        // step.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        prefix.append(text, i, next - i);
        int w = 0, h = 0;
        // Measures the whole prefix rather than the single glyph, so kerning between neighbours is
        // counted in the edges.
        TTF_SizeUTF8(f, prefix.c_str(), &w, &h);
        edges.push_back(w);
        i = next;
    }
    return edges.size() > 1;
}

std::shared_ptr<TextPicture> SdlTextCache::render(const std::string& text, const TextStyle& style) {
    TTF_Font* f = font(style.pixelSize, style.bold);
    if (f == nullptr) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface;
    if (style.wrapWidth < 0 && text.find('\n') == std::string::npos) {
        surface.reset(TTF_RenderUTF8_Blended(f, text.c_str(), white));
    } else {
        static constexpr int kAligns[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                          TTF_WRAPPED_ALIGN_RIGHT};
        // Alignment is state of the font, which styles of the same size and weight share, so it is
        // set before every wrapped render.
        TTF_SetFontWrappedAlign(f, kAligns[std::clamp(style.lineAlign, 0, 2)]);
        // To SDL_ttf a wrap width of 0 means break only at newlines, so a style's real width of 0
        // is raised to 1.
        const Uint32 wrap =
            style.wrapWidth < 0 ? 0u : static_cast<Uint32>(std::max(style.wrapWidth, 1));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrap));
    }
    if (!surface) return nullptr;
    ++rendered_;
    auto picture = std::make_shared<TextPicture>();
    picture->width = surface->w;
    picture->height = surface->h;
    picture->ink = inkOf(*surface);
    // The atlas holds RGBA32 pixels; SDL_ttf draws 32-bit ARGB.
    if (SurfacePtr rgba{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0)}) {
        const SdlAtlas::Place place =
            atlas_.add(static_cast<const uint32_t*>(rgba->pixels), rgba->w, rgba->h,
                       rgba->pitch / 4, SdlAtlas::Edge::Clear);
        // Only a successful add sets the atlas pointer, since the picture's destructor removes its
        // place whenever that is set. Otherwise control falls through to a texture of its own.
        if (place) {
            picture->atlas = &atlas_;
            picture->place = place;
            picture->texture = place.texture;
            picture->source = place.rect;
            picture->textureWidth = picture->textureHeight = place.pageSize;
            return picture;
        }
    }
    picture->own.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!picture->own) return nullptr;
    ++created_;
    SDL_SetTextureBlendMode(picture->own.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture->own.get(), SDL_ScaleModeLinear);
    picture->texture = picture->own.get();
    picture->source = {0, 0, surface->w, surface->h};
    picture->textureWidth = surface->w;
    picture->textureHeight = surface->h;
    return picture;
}

const TextPicture* SdlTextCache::picture(const Label& label, const TextStyle& style) {
    const std::string& text = label.text();
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    Slot& slot = slots_[&label];
    // Stamped before render, because adding to a full atlas can call dropUnshown, which would
    // otherwise erase this slot while the reference to it is in use.
    slot.lastUsedFrame = frame_;
    // Text and style are compared as well as the address, so a changed label, or a new one at an
    // old address, misses here.
    if (slot.picture && slot.style == style && slot.text == text) {
        slot.picture->lastUsedFrame = frame_;
        return slot.picture.get();
    }
    Key key{text, style};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        std::shared_ptr<TextPicture> made = render(text, style);
        if (!made) return nullptr;
        it = pictures_.emplace(std::move(key), std::move(made)).first;
    }
    slot.text = text;
    slot.style = style;
    slot.picture = it->second;
    slot.picture->lastUsedFrame = frame_;
    return slot.picture.get();
}

void SdlTextCache::endFrame() {
    ++frame_;
    // Sweeping every 30 frames lets a picture go 121 to 150 frames after its last use: one last
    // used in frame 100 survives the sweep at 210 and goes at 240.
    if (frame_ % 30 == 0) dropShownBefore(frame_ - kKeepFrames);
}

bool SdlTextCache::dropUnshown() {
    // Last frame's texts are likely wanted again in this one; older ones are only kept in case.
    return dropShownBefore(frame_ - 1);
}

bool SdlTextCache::dropShownBefore(long frame) {
    // Slots go first: a stale one would keep its shared picture alive, and the atlas place with
    // it, after the map let go.
    std::erase_if(slots_, [&](const auto& entry) { return entry.second.lastUsedFrame < frame; });
    return std::erase_if(pictures_, [&](const auto& entry) {
               return entry.second->lastUsedFrame < frame;
           }) > 0;
}

}  // namespace engine
