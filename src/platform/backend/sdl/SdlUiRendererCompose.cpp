// Composing frames: drawFrame() draws the recorded commands so that a steady screen costs
// little. Commands that have stayed the same for a while, and lie under nothing that changes,
// are composed once into a texture the size of the window and drawn as one opaque quad; what
// changes is drawn live over it, or mended inside the composed picture where that is cheaper;
// a frame that would draw exactly what the last one drew is not drawn at all.
#include "platform/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Frames a command must stay the same before it joins the composed picture. Leaving it again
// mends only where it lay, so a sixth of a second is enough: a picture animating every frame
// never joins, a clock that ticks each second is composed between its ticks.
constexpr int kSteadyFrames = 10;
// A command covering much of the window (a dim behind a dialog) costs as much to draw live each
// frame as to compose once, so it joins after a few still frames.
constexpr int kLargeSteadyFrames = 3;
constexpr double kLarge = 0.2;
// How many of the window's pixels newly steady commands must cover to compose again for them.
constexpr double kWorthComposing = 0.2;
// How far apart in the list the same command is looked for from frame to frame (a whole panel
// of pictures coming or going, or the tube's balls all moving at once).
constexpr long kSearch = 256;

SDL_FRect boundsOf(const SDL_Vertex* v, int count) {
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}

}  // namespace

void SdlUiRenderer::execute(const Command& c, const std::vector<SDL_Vertex>& vertices) {
    if (c.vertexCount > 0) {
        // The colour rides on the vertices; the texture must not tint it a second time.
        if (c.texture != nullptr) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(renderer_, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                           nullptr, 0);
        return;
    }
    if (c.texture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(renderer_, &c.dest);
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (!c.blend) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, c.texture, &c.source, &c.dest);
    if (!c.blend) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
}

bool SdlUiRenderer::sameCommand(const Command& a, const SDL_Vertex* av, const Command& b,
                                const SDL_Vertex* bv) {
    if (a.texture != b.texture || a.content != b.content || a.version != b.version ||
        a.blend != b.blend || a.vertexCount != b.vertexCount || a.source.x != b.source.x ||
        a.source.y != b.source.y || a.source.w != b.source.w || a.source.h != b.source.h ||
        a.dest.x != b.dest.x || a.dest.y != b.dest.y || a.dest.w != b.dest.w ||
        a.dest.h != b.dest.h || a.color.r != b.color.r || a.color.g != b.color.g ||
        a.color.b != b.color.b || a.color.a != b.color.a) {
        return false;
    }
    for (int v = 0; v < a.vertexCount; ++v) {
        if (!sameVertex(av[a.firstVertex + v], bv[b.firstVertex + v])) return false;
    }
    return true;
}

bool SdlUiRenderer::sameAsLastFrame(size_t i, size_t j) const {
    if (j >= lastCommands_.size()) return false;
    return sameCommand(commands_[i], pool_.data(), lastCommands_[j], lastPool_.data());
}

SDL_FRect SdlUiRenderer::boundsOf(const Command& c, const std::vector<SDL_Vertex>& vertices) {
    return c.vertexCount > 0
               ? engine::boundsOf(&vertices[static_cast<size_t>(c.firstVertex)], c.vertexCount)
               : c.dest;
}

double SdlUiRenderer::pixelsIn(const Command& c, const SDL_Rect& clip) const {
    const auto clipped = [&](const SDL_FRect& r) {
        const float x0 = std::max(r.x, static_cast<float>(clip.x));
        const float y0 = std::max(r.y, static_cast<float>(clip.y));
        const float x1 = std::min(r.x + r.w, static_cast<float>(clip.x + clip.w));
        const float y1 = std::min(r.y + r.h, static_cast<float>(clip.y + clip.h));
        return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0)
                                  : 0.0;
    };
    if (c.vertexCount > 0) {
        // Triangles inside the clip fill their area; cut by it, at most what of their bounds
        // is left.
        const double inside = clipped(boundsOf(c, pool_));
        double area = 0;
        for (int t = 0; t + 2 < c.vertexCount; t += 3) {
            const SDL_FPoint a = pool_[static_cast<size_t>(c.firstVertex + t)].position;
            const SDL_FPoint b = pool_[static_cast<size_t>(c.firstVertex + t + 1)].position;
            const SDL_FPoint d = pool_[static_cast<size_t>(c.firstVertex + t + 2)].position;
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        return std::min(area, inside);
    }
    return clipped(c.dest);
}

size_t SdlUiRenderer::choose(bool onlyComposed) {
    // A steady command joins the composed picture unless something live lies under it: drawn
    // first, it would cover what should be on top of it.
    const size_t n = commands_.size();
    bakedNow_.assign(n, 0);
    wanted_.assign(n, 0);
    live_.clear();
    // What lies under a large still command (a dialog's dim) is hidden by it: it waits only as
    // long as the dim, like the dim itself.
    for (size_t i = n; i-- > 0;) {
        const SDL_FRect r = boundsOf(commands_[i], pool_);
        for (const SDL_FRect& l : live_)
            wanted_[i] = wanted_[i] != 0 || overlap(r, l) ? 1 : 0;
        if (steady_[i] >= kLargeSteadyFrames &&
            pixelsOf(commands_[i]) >= kLarge * stats_.windowPixels) {
            wanted_[i] = 1;
            live_.push_back(r);
        }
    }
    live_.clear();
    size_t baked = 0;
    for (size_t i = 0; i < n; ++i) {
        const Command& c = commands_[i];
        const SDL_FRect r = boundsOf(c, pool_);
        bool under = false;
        for (const SDL_FRect& l : live_)
            under = under || overlap(r, l);
        const int wait = wanted_[i] != 0 ? kLargeSteadyFrames : kSteadyFrames;
        const bool eligible = steady_[i] >= wait && (!onlyComposed || baked_[i] != 0);
        wanted_[i] = eligible ? 1 : 0;
        if (eligible && !under) {
            bakedNow_[i] = 1;
            ++baked;
        } else {
            live_.push_back(r);
        }
    }
    repairs_.reset(clip_);
    return onlyComposed ? baked : chooseRepair(baked);
}

size_t SdlUiRenderer::chooseRepair(size_t baked) {
    // The other way: every steady command composed, even over live ones (a dim over a ticking
    // clock); the live ones buried under it are drawn again each frame, with everything that
    // lies on them, inside a few rectangles. Taken when it fills fewer pixels.
    repairs_.reset(clip_);
    const size_t n = commands_.size();
    for (size_t i = 0; i < n; ++i) {
        if (wanted_[i] != 0) continue;
        const SDL_FRect r = boundsOf(commands_[i], pool_);
        for (size_t j = i + 1; j < n; ++j) {
            if (wanted_[j] != 0 && overlap(r, boundsOf(commands_[j], pool_))) {
                repairs_.add(r);
                break;
            }
        }
    }
    if (repairs_.empty()) return baked;
    // They are drawn up to the last composed command on them; what is live after that is drawn
    // as usual on top. Live commands before it that reach into one are drawn in it whole.
    size_t last = 0;
    // Each round covers at least one more command whole, so it ends.
    for (bool grew = true; grew;) {
        grew = false;
        last = 0;
        for (size_t i = 0; i < n; ++i) {
            if (wanted_[i] != 0 && repairs_.find(boundsOf(commands_[i], pool_)) >= 0) last = i;
        }
        for (size_t i = 0; i < last; ++i) {
            const SDL_FRect r = boundsOf(commands_[i], pool_);
            if (wanted_[i] == 0 && repairs_.find(r) >= 0) grew = repairs_.add(r) || grew;
        }
    }
    double repairing = 0, normal = 0;
    for (size_t i = 0; i < n; ++i)
        normal += bakedNow_[i] == 0 ? pixelsOf(commands_[i]) : 0;
    for (const PixelRegions::Region& region : repairs_.regions()) {
        for (size_t i = 0; i <= last; ++i)
            repairing += pixelsIn(commands_[i], region.area);
    }
    for (size_t i = 0; i < n; ++i) {
        if (wanted_[i] == 0 && (i > last || repairs_.find(boundsOf(commands_[i], pool_)) < 0))
            repairing += pixelsOf(commands_[i]);
    }
    // Either way may first have to mend the composed picture (leaving this way, or taking it,
    // can mend a whole dim). The cheaper frame is taken, unless the other way is cheaper on
    // the frames after it: then it is taken once keeping to the first has cost about its mend,
    // counting on the frames to come being as many as those gone by. So a cost that crosses
    // back and forth does not mend the window each time.
    const double mendNormal = planMend(mends_).pixels;
    std::swap(bakedNow_, wanted_);
    const double mendRepair = planMend(mends_).pixels;
    std::swap(bakedNow_, wanted_);
    bool repair = repairing + mendRepair < normal + mendNormal;
    const bool repairAfter = repairing < normal;
    if (repair == repairAfter) {
        dearer_ = 0;
    } else {
        dearer_ += std::abs(repairing - normal);
        if (2 * dearer_ >= std::abs(mendRepair - mendNormal)) {
            repair = repairAfter;
            dearer_ = 0;
        }
    }
    if (!repair) {
        repairs_.reset(clip_);
        return baked;
    }
    repairLast_ = last;
    size_t all = 0;
    for (size_t i = 0; i < n; ++i)
        all += (bakedNow_[i] = wanted_[i]) != 0 ? 1 : 0;
    return all;
}

void SdlUiRenderer::drawRepair(Color background) {
    const SDL_Rect canvas = clip_;
    size_t first = 0;
    while (first < commands_.size() && pixelsOf(commands_[first]) <= 0)
        ++first;
    const bool bare = first == commands_.size() || !coversCanvas(commands_[first]);
    for (const PixelRegions::Region& region : repairs_.regions()) {
        clip_ = region.area;
        SDL_RenderSetClipRect(renderer_, &clip_);
        if (bare) {
            const SDL_Color bars = sdlColor(background);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
            SDL_RenderFillRect(renderer_, &clip_);
            stats_.calls += 1;
            stats_.pixels += static_cast<double>(clip_.w) * clip_.h;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i <= repairLast_ && i < commands_.size(); ++i) {
            const Command& c = commands_[i];
            const double pixels = pixelsOf(c);
            if (pixels <= 0) continue;
            execute(c, pool_);
            stats_.calls += 1;
            stats_.pixels += pixels;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = canvas;
}

bool SdlUiRenderer::repaired(size_t i) const {
    return i <= repairLast_ && repairs_.find(boundsOf(commands_[i], pool_)) >= 0;
}

size_t SdlUiRenderer::hiddenBefore(char composed) const {
    // Only the composed commands (or only the others) count: the set drawn in one pass.
    size_t cover = commands_.size();
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (bakedNow_[i] == composed && coversCanvas(commands_[i])) cover = i;
    }
    return cover;
}

size_t SdlUiRenderer::firstShown(char composed) const {
    const size_t cover = hiddenBefore(composed);
    return cover < commands_.size() ? cover : 0;
}

bool SdlUiRenderer::coversCanvas(const Command& c) const {
    const bool opaque = c.vertexCount == 0 && (c.texture != nullptr ? !c.blend : c.color.a == 255);
    return opaque && c.dest.x <= static_cast<float>(clip_.x) &&
           c.dest.y <= static_cast<float>(clip_.y) &&
           c.dest.x + c.dest.w >= static_cast<float>(clip_.x + clip_.w) &&
           c.dest.y + c.dest.h >= static_cast<float>(clip_.y + clip_.h);
}

void SdlUiRenderer::clear(Color background, char composed) {
    const SDL_Color bars = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    if (hiddenBefore(composed) == commands_.size()) {
        SDL_RenderClear(renderer_);
        stats_.calls += 1;
        stats_.pixels += stats_.windowPixels;
        return;
    }
    // The first thing drawn hides the whole canvas: only the bars beside it need their colour.
    const int w = outputWidth_;
    const int h = outputHeight_;
    const int cx0 = std::clamp(clip_.x, 0, w), cx1 = std::clamp(clip_.x + clip_.w, 0, w);
    const int cy0 = std::clamp(clip_.y, 0, h), cy1 = std::clamp(clip_.y + clip_.h, 0, h);
    const std::array<SDL_Rect, 4> bands{SDL_Rect{0, 0, w, cy0}, SDL_Rect{0, cy1, w, h - cy1},
                                        SDL_Rect{0, cy0, cx0, cy1 - cy0},
                                        SDL_Rect{cx1, cy0, w - cx1, cy1 - cy0}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        SDL_RenderFillRect(renderer_, &band);
        stats_.calls += 1;
        stats_.pixels += static_cast<double>(band.w) * band.h;
    }
}

void SdlUiRenderer::drawCommands(char composed, bool onlyInside, size_t from, size_t to) {
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = from; i < std::min(to, commands_.size()); ++i) {
        if (bakedNow_[i] != composed) continue;
        // Drawn already, inside a repaired rectangle.
        if (composed == 0 && repaired(i)) continue;
        const double pixels = pixelsOf(commands_[i]);
        if (onlyInside && pixels <= 0) continue;
        execute(commands_[i], pool_);
        stats_.calls += 1;
        stats_.pixels += pixels;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

size_t SdlUiRenderer::appendedFrom() const {
    size_t k = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (bakedNow_[i] == 0) continue;
        if (k == held_.size()) return i;
        if (!sameCommand(commands_[i], pool_.data(), held_[k], heldPool_.data())) return 0;
        ++k;
    }
    return 0;
}

SdlUiRenderer::Mend SdlUiRenderer::planMend(PixelRegions& dirty) const {
    Mend mend;
    dirty.reset({0, 0, outputWidth_, outputHeight_});
    if (!composed_ || !composedValid_ || composedWidth_ != outputWidth_ ||
        composedHeight_ != outputHeight_ || held_.empty()) {
        mend.full = true;
        mend.pixels = stats_.windowPixels;
        for (size_t i = firstShown(1); i < commands_.size(); ++i)
            mend.pixels += bakedNow_[i] != 0 ? pixelsOf(commands_[i]) : 0;
        return mend;
    }
    if (bakedNow_ == baked_) return mend;
    // Walks the picture to be composed against the one held; what both hold in the same order
    // stays as it is, so only where the others lie must be drawn again. New commands after the
    // last one held go on top of the mended picture instead, each drawn whole.
    constexpr size_t kLookAhead = kSearch;
    size_t j = 0, pending = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (bakedNow_[i] == 0) continue;
        size_t k = j;
        while (k < held_.size() && k < j + kLookAhead &&
               !sameCommand(commands_[i], pool_.data(), held_[k], heldPool_.data()))
            ++k;
        if (k < held_.size() && k < j + kLookAhead) {
            for (size_t m = j; m < k; ++m)
                dirty.add(boundsOf(held_[m], heldPool_));
            for (size_t p = pending; p < i; ++p) {
                if (bakedNow_[p] != 0) dirty.add(boundsOf(commands_[p], pool_));
            }
            j = k + 1;
            pending = mend.onTop = i + 1;
        }
    }
    for (size_t m = j; m < held_.size(); ++m)
        dirty.add(boundsOf(held_[m], heldPool_));
    for (size_t i = mend.onTop; i < commands_.size(); ++i)
        mend.pixels += bakedNow_[i] != 0 ? pixelsOf(commands_[i]) : 0;
    mend.pixels += dirty.pixels();
    for (const PixelRegions::Region& region : dirty.regions()) {
        for (size_t i = 0; i < mend.onTop; ++i)
            mend.pixels += bakedNow_[i] != 0 ? pixelsIn(commands_[i], region.area) : 0;
    }
    return mend;
}

void SdlUiRenderer::bake(Color background, int width, int height) {
    const Mend mend = planMend(mends_);
    if (!composed_ || composedWidth_ != width || composedHeight_ != height) {
        composed_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height));
        composedWidth_ = width;
        composedHeight_ = height;
        if (!composed_) return;
        SDL_SetTextureBlendMode(composed_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, composed_.get());
    if (mend.full) {
        clear(background, 1);
        drawCommands(1, false, firstShown(1));
    } else {
        // Only where the composed picture changes is it drawn again: the rest stays.
        const SDL_Color bars = sdlColor(background);
        const SDL_Rect canvas = clip_;
        for (const PixelRegions::Region& region : mends_.regions()) {
            SDL_RenderSetClipRect(renderer_, &region.area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
            SDL_RenderFillRect(renderer_, &region.area);
            stats_.calls += 1;
            stats_.pixels += static_cast<double>(region.area.w) * region.area.h;
            if (SDL_IntersectRect(&region.area, &canvas, &clip_) == SDL_TRUE)
                drawCommands(1, true, 0, mend.onTop);  // pixelsOf counts inside the clip
            clip_ = canvas;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // What joins above everything held goes on top.
        drawCommands(1, false, mend.onTop);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    baked_ = bakedNow_;
    composedValid_ = true;
    // What the picture now holds, for the next change to compare with.
    held_.clear();
    heldPool_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (bakedNow_[i] == 0) continue;
        Command c = commands_[i];
        if (c.vertexCount > 0) {
            const auto first = pool_.begin() + c.firstVertex;
            c.firstVertex = static_cast<int>(heldPool_.size());
            heldPool_.insert(heldPool_.end(), first, first + c.vertexCount);
        }
        held_.push_back(c);
    }
}

bool SdlUiRenderer::drawFrame(Scene& scene, const Letterbox& box, Color background, bool force) {
    record(scene, box);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    stats_ = {0, 0, static_cast<double>(width) * static_cast<double>(height)};

    const size_t n = commands_.size();
    steady_.resize(n);
    bool changed =
        invalid_ || n != lastCommands_.size() || width != outputWidth_ || height != outputHeight_;
    outputWidth_ = width;
    outputHeight_ = height;
    // Commands keep their places but for some coming or going (a pop-up, a dialog of sixty
    // pictures): after a mismatch, look ahead and behind, nearest first, so what follows is
    // still recognised.
    constexpr long kResync = kSearch;
    long offset = 0;
    for (size_t i = 0; i < n; ++i) {
        const long at = static_cast<long>(i) + offset;
        long found = -1;
        if (at >= 0 && sameAsLastFrame(i, static_cast<size_t>(at))) {
            found = at;
        } else {
            for (long d = 1; d <= kResync && found < 0; ++d) {
                for (const long k : {at + d, at - d}) {
                    if (k >= 0 && found < 0 && sameAsLastFrame(i, static_cast<size_t>(k)))
                        found = k;
                }
            }
            if (found >= 0) offset = found - static_cast<long>(i);
        }
        steady_[i] = found >= 0 ? lastSteady_[static_cast<size_t>(found)] + 1 : 0;
        changed = changed || found != static_cast<long>(i);
    }
    if (changed || force) {
        size_t baked = choose(false);
        // Composing again costs a full frame of pixels: newly steady commands wait until they
        // are worth it, as long as everything composed already is still as it was.
        const bool sameSize = width == composedWidth_ && height == composedHeight_;
        if (composedValid_ && sameSize && baked_.size() == n && bakedNow_ != baked_) {
            double joining = 0;
            for (size_t i = 0; i < n; ++i)
                if (bakedNow_[i] != 0 && baked_[i] == 0) joining += pixelsOf(commands_[i]);
            // Joining on top of the held picture costs only the joining pixels: always worth it.
            const bool onTop = appendedFrom() > 0;
            const std::vector<char> wanted = bakedNow_;
            wantedRepairs_ = repairs_;
            const size_t kept = choose(true);
            if (!onTop && bakedNow_ == baked_ && joining < kWorthComposing * stats_.windowPixels) {
                baked = kept;
            } else {
                bakedNow_ = wanted;
                std::swap(repairs_, wantedRepairs_);
            }
        }
        if (baked > 0 && (!composedValid_ || bakedNow_ != baked_ || width != composedWidth_ ||
                          height != composedHeight_)) {
            bake(background, width, height);
        }
        if (baked > 0 && composed_ && composedValid_) {
            SDL_RenderCopy(renderer_, composed_.get(), nullptr, nullptr);
            stats_.calls += 1;
            stats_.pixels += stats_.windowPixels;
            if (!repairs_.empty()) drawRepair(background);
            drawCommands(0);
        } else {
            composedValid_ = false;
            bakedNow_.assign(n, 0);
            repairs_.reset(clip_);
            clear(background, 0);
            drawCommands(0, false, firstShown(0));
        }
    }
    // Frames not drawn too: the list is what drawing every frame would draw.
    if (dump_ != nullptr) dump(frames_);
    ++frames_;
    invalid_ = false;
    std::swap(commands_, lastCommands_);
    std::swap(pool_, lastPool_);
    std::swap(steady_, lastSteady_);
    return changed || force;
}

}  // namespace engine
