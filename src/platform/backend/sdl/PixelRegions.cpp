/*
 * Each region keeps the exact float edges of what was added beside the whole-pixel area derived
 * from them: the edges decide containment and unions, the areas decide overlap, cost and lookup.
 * add() appends a region, then joins until no two areas overlap and the count is within the limit.
 * reset() must come first, since the default bounding area is empty and add() then refuses
 * everything.
 */
#include "platform/backend/sdl/PixelRegions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Region = PixelRegions::Region;

// The area is left empty; it is derived again from the united edges, so the margin is not added
// twice.
Region unite(const Region& a, const Region& b) {
    return {
        std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), {}};
}

// Exact: the edges are kept as computed from what was added, so adding it again adds nothing.
bool contains(const Region& outer, const Region& r) {
    return r.x0 >= outer.x0 && r.y0 >= outer.y0 && r.x1 <= outer.x1 && r.y1 <= outer.y1;
}

double areaOf(const SDL_Rect& r) {
    return static_cast<double>(r.w) * r.h;
}

}  // namespace

void PixelRegions::reset(const SDL_Rect& within) {
    within_ = within;
    regions_.clear();
}

SDL_Rect PixelRegions::pixelArea(const Region& r) const {
    // Edges 10.5 to 20.2 give pixels 9 to 22, so 13 wide, before the cut to within_.
    const int left = std::max(within_.x, static_cast<int>(std::floor(r.x0)) - 1);
    const int top = std::max(within_.y, static_cast<int>(std::floor(r.y0)) - 1);
    const int right = std::min(within_.x + within_.w, static_cast<int>(std::ceil(r.x1)) + 1);
    const int bottom = std::min(within_.y + within_.h, static_cast<int>(std::ceil(r.y1)) + 1);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool PixelRegions::add(const SDL_FRect& r) {
    if (r.w <= 0 || r.h <= 0) return false;
    Region added{r.x, r.y, r.x + r.w, r.y + r.h, {}};
    added.area = pixelArea(added);
    if (added.area.w <= 0 || added.area.h <= 0) return false;
    for (const Region& region : regions_) {
        if (contains(region, added)) return false;
    }
    regions_.push_back(added);
    // The new one may join others, and the joined one others again.
    for (;;) {
        if (joinFirstMeeting()) continue;
        // Each join leaves one region fewer, so the loop ends; limit_ is at least 1, so
        // joinCheapest() has two to pick from.
        if (regions_.size() <= limit_) return true;
        joinCheapest();
    }
}

bool PixelRegions::joinFirstMeeting() {
    for (size_t a = 0; a < regions_.size(); ++a) {
        for (size_t b = a + 1; b < regions_.size(); ++b) {
            if (SDL_HasIntersection(&regions_[a].area, &regions_[b].area) == SDL_TRUE) {
                join(a, b);
                return true;
            }
        }
    }
    return false;
}

void PixelRegions::joinCheapest() {
    size_t bestA = 0, bestB = 1;
    double best = 0;
    for (size_t a = 0; a < regions_.size(); ++a) {
        for (size_t b = a + 1; b < regions_.size(); ++b) {
            // No two areas overlap here, so this counts the pixels that a union would newly cover.
            const double grows = areaOf(pixelArea(unite(regions_[a], regions_[b]))) -
                                 areaOf(regions_[a].area) - areaOf(regions_[b].area);
            if ((a == 0 && b == 1) || grows < best) best = grows, bestA = a, bestB = b;
        }
    }
    join(bestA, bestB);
}

// Needs a < b: erasing b then leaves index a valid.
void PixelRegions::join(size_t a, size_t b) {
    regions_[a] = unite(regions_[a], regions_[b]);
    regions_[a].area = pixelArea(regions_[a]);
    regions_.erase(regions_.begin() + static_cast<long>(b));
}

long PixelRegions::find(const SDL_FRect& r) const {
    for (size_t k = 0; k < regions_.size(); ++k) {
        // Tests the area, margin included; rectangles that only share an edge do not meet.
        const SDL_Rect& a = regions_[k].area;
        if (r.x < static_cast<float>(a.x + a.w) && static_cast<float>(a.x) < r.x + r.w &&
            r.y < static_cast<float>(a.y + a.h) && static_cast<float>(a.y) < r.y + r.h)
            return static_cast<long>(k);
    }
    return -1;
}

double PixelRegions::pixels() const {
    double sum = 0;
    for (const Region& region : regions_)
        sum += areaOf(region.area);
    return sum;
}

}  // namespace engine
