#pragma once
// SdlAtlas: pictures (sprites and labels' text alike) packed into a few large shared pages, so a
// screen draws from one or two textures. Switching textures between draws is what costs most,
// on software renderers above all: one texture lets the renderer merge a whole screen's quads.
// Pictures sit on shelves of similar heights (on a taller one rather than in a new page); a
// removed picture's span is free for the next one. A shelf left empty joins the empty ones beside
// it, and an empty shelf is cut to the height of the next picture that needs one, so what a
// screen that has gone leaves is room for any other: a page whose pictures are all gone is whole
// again, and scene after scene needs no more pages than the most pictures shown at once. Before
// opening a page the atlas asks whoever keeps pictures it could do without (the text cache) to
// give them back; a later page left empty can be given back whole (releaseEmptyPages).
// Each picture is ringed by kPadding pixels, either repeating its edge (a sprite stretched over
// a rectangle keeps its edge colour) or clear (text fades out), so filtering never picks up a
// neighbour. The first page is kPageSize square, later ones kLaterPageSize. A picture larger than
// kLargest, or one that finds no room in the most pages there may be (nor fits a later page), is
// refused and the caller gives it a texture of its own.
#include <cstdint>
#include <functional>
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
        int page = -1;
        int shelfY = -1;   // the top of its shelf, which stays put while it holds a picture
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
    // Called when no page has room, before a new one opens: gives back (remove()) the pictures
    // it can do without and says whether it gave back any. Empty: none.
    void setReclaim(std::function<bool()> reclaim) { reclaim_ = std::move(reclaim); }
    // Destroys the textures of later pages that hold no picture; a new page takes the first
    // such slot again. Returns how many went.
    int releaseEmptyPages();

    int pages() const;
    long texturesCreated() const { return created_; }
    long uploads() const { return uploads_; }

  private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // by x, never touching
        int pictures = 0;
    };
    struct Page {
        TexturePtr texture;  // null: given back (releaseEmptyPages)
        int size;
        std::vector<Shelf> shelves;  // by y, each starting where the one before ends
        int nextShelfY = 0;          // where the last shelf ends
    };

    // Finds room for a padded picture of this size: sets the place's page, shelf and rectangle.
    bool allocate(int width, int height, Place& place);
    // The same in the pages there are.
    bool allocateInPages(int width, int height, Place& place);
    // On a shelf of about its height, or (anyTaller) on the lowest taller one with room.
    bool onShelf(size_t page, int width, int height, bool anyTaller, Place& place);
    // On the lowest empty shelf tall enough, cut to its height.
    bool onEmptyShelf(size_t page, int width, int height, Place& place);
    bool onNewShelf(size_t page, int width, int height, Place& place);
    // Puts the picture at the left of the shelf's first free span that is wide enough.
    void placeOn(size_t page, Shelf& shelf, std::vector<Span>::iterator span, int width, int height,
                 Place& place);
    // The emptied shelf `index` joins the empty shelves beside it; an empty last shelf goes.
    void emptied(Page& page, size_t index);

    SDL_Renderer* renderer_;
    std::function<bool()> reclaim_;
    std::vector<Page> pages_;
    std::vector<uint32_t> padded_;
    long uploads_ = 0;
    long created_ = 0;
};

}  // namespace engine
