#include "platform/backend/sdl/SdlAtlas.h"

#include <algorithm>

namespace engine {
namespace {

// Clear white: text is white, so filtering into the padding fades it without darkening it.
constexpr uint32_t kClearWhite = 0x00FFFFFF;

// Rounds up to a multiple of 8 so that boxes of nearly the same height can share a shelf: 21
// becomes 24, and 24 stays 24.
int shelfHeightFor(int height) {
    return (height + 7) / 8 * 8;
}

}  // namespace

void SdlAtlas::placeOn(size_t p, Shelf& shelf, std::vector<Span>::iterator span, int width,
                       int height, Place& place) {
    place.rect = {span->x, shelf.y, width, height};
    place.page = static_cast<int>(p);
    place.shelfY = shelf.y;
    span->x += width;
    span->width -= width;
    if (span->width == 0) shelf.free.erase(span);
    ++shelf.pictures;
}

bool SdlAtlas::onShelf(size_t p, int width, int height, bool anyTaller, Place& place) {
    Page& page = pages_[p];
    const int shelfHeight = shelfHeightFor(height);
    // Of a similar height the first fit is good enough; of any taller, the lowest wastes least.
    Shelf* best = nullptr;
    std::vector<Span>::iterator bestSpan;
    for (Shelf& shelf : page.shelves) {
        const bool similar = shelf.height <= shelfHeight + shelfHeight / 2;
        // An empty shelf takes the height of what it is given next (onEmptyShelf).
        if (shelf.pictures == 0 || shelf.height < height || similar == anyTaller) continue;
        if (best != nullptr && shelf.height >= best->height) continue;
        const auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                                       [&](const Span& free) { return free.width >= width; });
        if (span == shelf.free.end()) continue;
        best = &shelf;
        bestSpan = span;
        if (!anyTaller) break;
    }
    if (best == nullptr) return false;
    placeOn(p, *best, bestSpan, width, height, place);
    return true;
}

bool SdlAtlas::onEmptyShelf(size_t p, int width, int height, Place& place) {
    Page& page = pages_[p];
    const int shelfHeight = shelfHeightFor(height);
    if (width > page.size) return false;
    std::size_t best = page.shelves.size();
    for (std::size_t i = 0; i < page.shelves.size(); ++i) {
        const Shelf& shelf = page.shelves[i];
        if (shelf.pictures == 0 && shelf.height >= shelfHeight &&
            (best == page.shelves.size() || shelf.height < page.shelves[best].height))
            best = i;
    }
    if (best == page.shelves.size()) return false;
    // The rest stays an empty shelf of its own.
    if (const int rest = page.shelves[best].height - shelfHeight; rest > 0) {
        page.shelves[best].height = shelfHeight;
        const int restY = page.shelves[best].y + shelfHeight;
        page.shelves.insert(page.shelves.begin() + static_cast<std::ptrdiff_t>(best) + 1,
                            {restY, rest, {{0, page.size}}, 0});
    }
    Shelf& shelf = page.shelves[best];
    placeOn(p, shelf, shelf.free.begin(), width, height, place);
    return true;
}

bool SdlAtlas::onNewShelf(size_t p, int width, int height, Place& place) {
    Page& page = pages_[p];
    const int shelfHeight = shelfHeightFor(height);
    if (width > page.size || page.nextShelfY + shelfHeight > page.size) return false;
    page.shelves.push_back({page.nextShelfY, shelfHeight, {{0, page.size}}, 0});
    page.nextShelfY += shelfHeight;
    Shelf& shelf = page.shelves.back();
    placeOn(p, shelf, shelf.free.begin(), width, height, place);
    return true;
}

bool SdlAtlas::allocateInPages(int width, int height, Place& place) {
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (!pages_[p].texture) continue;
        if (onShelf(p, width, height, false, place) || onEmptyShelf(p, width, height, place) ||
            onNewShelf(p, width, height, place))
            return true;
    }
    // Room left on taller shelves before a new page: a page holds all its pixels in memory (in
    // the GL driver, too), however few of them are used.
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (pages_[p].texture && onShelf(p, width, height, true, place)) return true;
    }
    return false;
}

int SdlAtlas::pages() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                          [](const Page& p) { return p.texture != nullptr; }));
}

int SdlAtlas::releaseEmptyPages() {
    int released = 0;
    // The first page is the one every screen starts from.
    for (size_t p = 1; p < pages_.size(); ++p) {
        if (!pages_[p].texture || !pages_[p].shelves.empty()) continue;
        pages_[p].texture.reset();
        ++released;
    }
    return released;
}

bool SdlAtlas::allocate(int width, int height, Place& place) {
    if (allocateInPages(width, height, place)) return true;
    // A page stays for the rest of the run: what is only kept in case it is wanted again goes
    // first.
    if (reclaim_ && reclaim_() && allocateInPages(width, height, place)) return true;
    // A slot given back is taken again before the list grows.
    const auto released =
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
    const size_t slot = static_cast<size_t>(released - pages_.begin());
    if (slot >= static_cast<size_t>(kMostPages)) return false;
    // What outgrows the first page is a little: later pages are smaller, and a picture too large
    // for one is cheaper in a texture of its own.
    const int size = slot == 0 ? kPageSize : kLaterPageSize;
    if (width > size || height > size) return false;
    TexturePtr texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size));
    if (!texture) return false;
    ++created_;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (released == pages_.end()) {
        pages_.push_back({std::move(texture), size, {}, 0});
    } else {
        *released = {std::move(texture), size, {}, 0};
    }
    return onNewShelf(slot, width, height, place);
}

// kLargest applies to the picture without its padding. An empty Place is returned for an empty or
// too large picture and when allocate() finds no room.
SdlAtlas::Place SdlAtlas::add(const uint32_t* pixels, int width, int height, int pitch, Edge edge) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return {};
    Place place;
    if (!allocate(width + 2 * kPadding, height + 2 * kPadding, place)) return {};
    place.texture = pages_[static_cast<size_t>(place.page)].texture.get();
    place.pageSize = pages_[static_cast<size_t>(place.page)].size;
    // Steps in from the padded box to the picture: a 30 by 20 picture whose 34 by 24 box starts at
    // (0, 0) gets its rect at (2, 2). write() and remove() step back out by the same amount.
    place.rect = {place.rect.x + kPadding, place.rect.y + kPadding, width, height};
    write(place, pixels, pitch, edge);
    return place;
}

// Builds the padded copy in padded_, which is kept between calls to reuse its memory, and uploads
// the whole box. The picture's size comes from the place, so `pixels` must hold that many rows and
// columns.
void SdlAtlas::write(const Place& place, const uint32_t* pixels, int pitch, Edge edge) {
    if (!place) return;
    const int w = place.rect.w, h = place.rect.h;
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    padded_.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph));
    for (int y = 0; y < ph; ++y) {
        uint32_t* out = padded_.data() + static_cast<size_t>(y) * static_cast<size_t>(pw);
        // The source row for this output row: negative in the top padding, h or more in the bottom
        // one.
        const int sy = y - kPadding;
        if (edge == Edge::Clear && (sy < 0 || sy >= h)) {
            std::fill(out, out + pw, kClearWhite);
            continue;
        }
        // With Edge::Repeat the clamp makes padding rows copy the first or last row, so the
        // corners get the corner pixels. `pitch` counts pixels, not bytes.
        const uint32_t* row =
            pixels + static_cast<size_t>(std::clamp(sy, 0, h - 1)) * static_cast<size_t>(pitch);
        const uint32_t left = edge == Edge::Repeat ? row[0] : kClearWhite;
        const uint32_t right = edge == Edge::Repeat ? row[w - 1] : kClearWhite;
        std::fill(out, out + kPadding, left);
        std::copy(row, row + w, out + kPadding);
        std::fill(out + kPadding + w, out + pw, right);
    }
    const SDL_Rect area{place.rect.x - kPadding, place.rect.y - kPadding, pw, ph};
    // SDL wants the pitch in bytes, at 4 per pixel.
    SDL_UpdateTexture(place.texture, &area, padded_.data(), pw * 4);
    ++uploads_;
}

void SdlAtlas::remove(const Place& place) {
    if (!place || place.page < 0 || static_cast<size_t>(place.page) >= pages_.size()) return;
    Page& page = pages_[static_cast<size_t>(place.page)];
    const auto shelfAt = std::lower_bound(page.shelves.begin(), page.shelves.end(), place.shelfY,
                                          [](const Shelf& shelf, int y) { return shelf.y < y; });
    if (shelfAt == page.shelves.end() || shelfAt->y != place.shelfY || shelfAt->pictures == 0)
        return;
    Shelf& shelf = *shelfAt;
    if (--shelf.pictures == 0) {
        shelf.free = {{0, page.size}};
        emptied(page, static_cast<size_t>(shelfAt - page.shelves.begin()));
        return;
    }
    std::vector<Span>& free = shelf.free;
    const Span span{place.rect.x - kPadding, place.rect.w + 2 * kPadding};
    const auto at = std::lower_bound(free.begin(), free.end(), span,
                                     [](const Span& a, const Span& b) { return a.x < b.x; });
    const auto inserted = free.insert(at, span);
    // Join it with the free spans either side, so wide pictures fit again.
    const auto next = inserted + 1;
    if (next != free.end() && inserted->x + inserted->width == next->x) {
        inserted->width += next->width;
        free.erase(next);
    }
    if (inserted != free.begin()) {
        const auto previous = inserted - 1;
        if (previous->x + previous->width == inserted->x) {
            previous->width += inserted->width;
            free.erase(inserted);
        }
    }
}

void SdlAtlas::emptied(Page& page, size_t index) {
    auto& shelves = page.shelves;
    if (index + 1 < shelves.size() && shelves[index + 1].pictures == 0) {
        shelves[index].height += shelves[index + 1].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    if (index > 0 && shelves[index - 1].pictures == 0) {
        shelves[index - 1].height += shelves[index].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
        --index;
    }
    // The top of the page is room for a shelf of any height again.
    if (index + 1 == shelves.size()) {
        page.nextShelfY = shelves[index].y;
        shelves.pop_back();
    }
}

}  // namespace engine
