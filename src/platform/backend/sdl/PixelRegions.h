#pragma once
// PixelRegions: a few rectangles of whole pixels, apart from each other, that cover every
// rectangle added to them with a pixel's margin (edges blend into the pixels they half cover),
// cut to a bounding area. Rectangles that meet become one; past the limit, the two whose union
// adds the fewest pixels are joined. For drawing parts of a picture again, each pixel once.
#include <SDL_rect.h>

#include <cstddef>
#include <vector>

namespace engine {

class PixelRegions {
  public:
    struct Region {
        float x0, y0, x1, y1;  // the edges of every rectangle added to it, as added
        SDL_Rect area;         // its pixels
    };

    explicit PixelRegions(size_t limit = 8) : limit_(limit > 0 ? limit : 1) {}

    // Empties the set and cuts what is added next to `within`.
    void reset(const SDL_Rect& within);
    // Covers r too; false when it was covered already, or lies outside.
    bool add(const SDL_FRect& r);
    // The region r reaches into, or -1.
    long find(const SDL_FRect& r) const;
    const std::vector<Region>& regions() const { return regions_; }
    bool empty() const { return regions_.empty(); }
    double pixels() const;

  private:
    SDL_Rect pixelArea(const Region& r) const;
    void join(size_t a, size_t b);
    bool joinFirstMeeting();
    void joinCheapest();

    size_t limit_;
    SDL_Rect within_{};
    std::vector<Region> regions_;
};

}  // namespace engine
