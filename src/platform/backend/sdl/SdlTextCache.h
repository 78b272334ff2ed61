#pragma once
// SdlTextCache: labels' text drawn once in white and kept in the shared atlas (or, when large,
// in a texture of its own), tinted at draw time, so a label whose text and look did not change
// costs no drawing of glyphs and no texture. Pictures no label used for a couple of seconds are
// freed (sooner, dropUnshown, when the atlas is full). Fonts are opened once per pixel size.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/sdl/SdlAtlas.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlSubsystem.h"

namespace engine {

class Label;

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// How a text is laid out in pixels; part of what a cached picture is made for.
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = -1;  // -1: one line per line break; otherwise wrap at this width
    int lineAlign = 1;   // of wrapped lines: 0 left, 1 centre, 2 right
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A text's picture: where it lies in a texture. It gives its place in the atlas back when the
// last label that showed it lets go.
struct TextPicture {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    int textureWidth = 0, textureHeight = 0;
    int width = 0, height = 0;
    // Where the glyphs' ink lies in the picture (pixels: x, y, width, height): the
    // picture itself holds the line's whole height. Empty for a text of blanks.
    SDL_Rect ink{};
    long lastUsedFrame = 0;

    TexturePtr own;             // a large picture's texture of its own
    SdlAtlas* atlas = nullptr;  // otherwise the atlas it lies in
    SdlAtlas::Place place;

    TextPicture() = default;
    TextPicture(const TextPicture&) = delete;
    TextPicture& operator=(const TextPicture&) = delete;
    ~TextPicture() {
        if (atlas != nullptr) atlas->remove(place);
    }
};

class SdlTextCache {
  public:
    // Careful: the atlas must outlive this cache, whose pictures give their places back to it.
    SdlTextCache(SDL_Renderer* renderer, SdlAtlas& atlas, FontFiles fonts = {});

    // The white picture of the label's text in this style; null for empty text or no font.
    const TextPicture* picture(const Label& label, const TextStyle& style);
    // Where each glyph of a one-line text starts and ends in its picture, in pixels: n + 1 edges
    // for n glyphs. False (and no edges) for wrapped or multi-line text, or without a font.
    bool glyphEdges(const std::string& text, const TextStyle& style, std::vector<int>& edges);
    // Call once per drawn frame: frees pictures that went unused.
    void endFrame();
    // Frees the pictures no label showed last frame or in this one; true when any went.
    bool dropUnshown();

    // Textures made so far for large pictures of their own, and texts drawn into pictures.
    long texturesCreated() const { return created_; }
    long picturesRendered() const { return rendered_; }
    size_t size() const { return pictures_.size(); }
    const SdlAtlas& atlas() const { return atlas_; }

    static constexpr long kKeepFrames = 120;

  private:
    struct Key {
        std::string text;
        TextStyle style;
        friend bool operator<(const Key& a, const Key& b) {
            return std::tie(a.text, a.style.pixelSize, a.style.bold, a.style.wrapWidth,
                            a.style.lineAlign) < std::tie(b.text, b.style.pixelSize, b.style.bold,
                                                          b.style.wrapWidth, b.style.lineAlign);
        }
    };
    // What a label drew last frame, so an unchanged label skips the lookup by text.
    struct Slot {
        std::string text;
        TextStyle style;
        std::shared_ptr<TextPicture> picture;
        long lastUsedFrame = 0;
    };

    TTF_Font* font(int pixelSize, bool bold);
    // Lets go of the pictures last shown before `frame`; true when any picture went.
    bool dropShownBefore(long frame);
    std::shared_ptr<TextPicture> render(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontFiles files_;
    TtfLibrary ttf_;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    SdlAtlas& atlas_;
    std::map<Key, std::shared_ptr<TextPicture>> pictures_;
    std::unordered_map<const Label*, Slot> slots_;
    long frame_ = 0;
    long created_ = 0;
    long rendered_ = 0;
    bool fontErrorLogged_ = false;
};

}  // namespace engine
