#pragma once
// SdlAtlas: pictures (sprites and labels' text alike) packed into a few large shared pages, so a
// screen draws from one or two textures. Switching textures between draws is what costs most,
// on software renderers above all: one texture lets the renderer merge a whole screen's quads.
// Pictures sit on shelves of similar heights (on a taller one rather than in a new page); a
// removed picture's span is free for the next one.
// Each picture is ringed by kPadding pixels, either repeating its edge (a sprite stretched over
// a rectangle keeps its edge colour) or clear (text fades out), so filtering never picks up a
// neighbour. The first page is kPageSize square, later ones kLaterPageSize. A picture larger than
// kLargest, or one that finds no room in the most pages there may be (nor fits a later page), is
// refused and the caller gives it a texture of its own.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"

namespace engine {

class SdlAtlas {
  public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMostPages = 6;
    static constexpr int kPadding = 2;
    static constexpr int kLargest = 1280;
    static constexpr int kLaterPageSize = 1024;

    enum class Edge { Repeat, Clear };

    struct Place {
        SDL_Texture* texture = nullptr;  // null: not placed
        SDL_Rect rect{};                 // the picture itself, padding excluded
        int page = -1, shelf = -1;
        int pageSize = 0;  // the texture's width and height
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit SdlAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Copies a picture of RGBA32 pixels, rows `pitch` pixels apart, into a page; empty when
    // refused.
    Place add(const uint32_t* pixels, int width, int height, int pitch, Edge edge);
    // New pixels for a placed picture of the same size.
    void write(const Place& place, const uint32_t* pixels, int pitch, Edge edge);
    // Frees the place for later pictures; its pixels stay until overwritten.
    void remove(const Place& place);

    int pages() const { return static_cast<int>(pages_.size()); }
    long texturesCreated() const { return static_cast<long>(pages_.size()); }
    long uploads() const { return uploads_; }

  private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // by x, never touching
    };
    struct Page {
        TexturePtr texture;
        int size;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    // Finds room for a padded picture of this size: sets the place's page, shelf and rectangle.
    bool allocate(int width, int height, Place& place);
    // On a shelf of about its height, or (anyTaller) on the lowest taller one with room.
    bool onShelf(size_t page, int width, int height, bool anyTaller, Place& place);
    bool onNewShelf(size_t page, int width, int height, Place& place);

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::vector<uint32_t> padded_;
    long uploads_ = 0;
};

}  // namespace engine
