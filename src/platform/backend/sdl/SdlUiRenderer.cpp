#include "platform/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_FRect sdlRect(PixelRect r) {
    return {r.x, r.y, r.width, r.height};
}

// A picture of this aspect, as large as fits, centred in the rectangle.
PixelRect fitAspect(PixelRect at, float aspect) {
    if (aspect <= 0 || at.height <= 0) return at;
    if (at.width / at.height > aspect) {
        const float w = at.height * aspect;
        return {at.x + (at.width - w) / 2, at.y, w, at.height};
    }
    const float h = at.width / aspect;
    return {at.x, at.y + (at.height - h) / 2, at.width, h};
}

// How large to paint an image's sprite against its design size: as large as the image shows
// it (its rectangle before any scaling tween), never above the design size. In steps of 1/16,
// so a sprite shown at nearly the same size twice is painted once.
float paintScale(const Image& image, const Letterbox& box) {
    const Sprite& sprite = *image.sprite;
    const RectTransform* rect = image.object().get<RectTransform>();
    if (rect == nullptr || sprite.width <= 0 || sprite.height <= 0) return 1;
    const Vec2 shown = rect->size() * box.scale;
    const float want = std::max(shown.x / static_cast<float>(sprite.width),
                                shown.y / static_cast<float>(sprite.height));
    return std::clamp(std::ceil(want * 16) / 16, 1.0f / 16, 1.0f);
}

}  // namespace

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, sprites_.atlas(), std::move(fonts)) {}

void SdlUiRenderer::prepare(Scene& scene, const Letterbox& box) {
    tints_.clear();
    tree_.walk(scene, [&](const UiVisit& v) {
        if (const Button* b = v.object.get<Button>(); b != nullptr && b->enabled()) {
            const Graphic* target = b->targetGraphic ? b->targetGraphic : v.object.get<Graphic>();
            if (target != nullptr) {
                Color tint = b->tint();
                if (!v.interactable) {
                    // A group forbidding interaction greys its buttons out like their own switch.
                    const float m = b->colors.colorMultiplier;
                    const Color d = b->colors.disabled;
                    tint = {d.r * m, d.g * m, d.b * m, d.a * m};
                }
                tints_.emplace_back(target, tint);
            }
        }
        if (v.alpha <= 0) return;
        // Careful: new text and new sprites go into shared atlas pages before anything is
        // drawn. Changing a page that queued draws still use makes a software renderer stop
        // and finish them first, once per change.
        for (const auto& component : v.object.components()) {
            const auto* g = dynamic_cast<const Graphic*>(component.get());
            if (g == nullptr || !g->enabled()) continue;
            if (const auto* label = dynamic_cast<const Label*>(g)) {
                text_.picture(*label, styleOf(*label, box));
            } else if (const auto* image = dynamic_cast<const Image*>(g); image && image->sprite) {
                sprites_.textureFor(*image->sprite, paintScale(*image, box));
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g); raw && raw->texture) {
                sprites_.textureFor(*raw->texture);
            }
        }
    });
}

TextStyle SdlUiRenderer::styleOf(const Label& label, const Letterbox& box) {
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(label.fontSize * box.scale));
    style.bold = label.bold;
    style.lineAlign = static_cast<int>(std::lround(alignFactors(label.align).x * 2));
    if (label.wrap)
        style.wrapWidth = static_cast<int>(std::lround(label.rect().size().x * box.scale));
    return style;
}

Color SdlUiRenderer::tintOf(const Graphic& g) const {
    for (const auto& [graphic, tint] : tints_) {
        if (graphic == &g) return tint;
    }
    return {1, 1, 1, 1};
}

void SdlUiRenderer::record(Scene& scene, const Letterbox& box) {
    prepare(scene, box);
    commands_.clear();
    pool_.clear();
    const PixelRect area = box.canvasArea();
    clip_ = {static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
             static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))};
    // The main camera moves the picture inside the letterbox (a shake), never the bars.
    Letterbox view = box;
    if (const Camera* camera = Camera::main(scene)) {
        const Vec2 offset = camera->viewOffset();
        view.offset.x += offset.x * box.scale;
        view.offset.y -= offset.y * box.scale;  // canvas y runs up, pixel y down
    }
    tree_.walk(scene, [&](const UiVisit& v) { drawObject(v, view); });
    text_.endFrame();
}

void SdlUiRenderer::draw(Scene& scene, const Letterbox& box) {
    record(scene, box);
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Command& c : commands_)
        execute(c, pool_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    invalid_ = true;  // drawn behind drawFrame's back: its composed picture is not this screen
}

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

void SdlUiRenderer::dump(long frame) {
    std::ostream& out = *dump_;
    if (dumpedTextures_.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        out << "window " << w << ' ' << h << '\n';
    }
    const auto textureId = [&](SDL_Texture* t) -> long {
        if (t == nullptr) return -1;
        const auto at = std::find(dumpedTextures_.begin(), dumpedTextures_.end(), t);
        if (at != dumpedTextures_.end()) return at - dumpedTextures_.begin();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        dumpedTextures_.push_back(t);
        const long id = static_cast<long>(dumpedTextures_.size()) - 1;
        out << "texture " << id << ' ' << w << ' ' << h << '\n';
        return id;
    };
    if (dumpedTextures_.empty()) dumpedTextures_.push_back(nullptr);  // the header is written
    for (const Command& c : commands_)
        textureId(c.texture);
    out << "frame " << frame << " calls " << stats_.calls << " fill " << stats_.fill() << " pixels "
        << static_cast<long>(stats_.pixels) << " commands " << commands_.size() << '\n';
    for (const Command& c : commands_) {
        const long id = textureId(c.texture);
        if (c.vertexCount > 0) {
            out << "g " << id << ' ' << c.vertexCount;
            for (int v = 0; v < c.vertexCount; ++v) {
                const SDL_Vertex& x = pool_[static_cast<size_t>(c.firstVertex + v)];
                out << ' ' << x.position.x << ' ' << x.position.y << ' ' << x.tex_coord.x << ' '
                    << x.tex_coord.y << ' ' << int{x.color.r} << ' ' << int{x.color.g} << ' '
                    << int{x.color.b} << ' ' << int{x.color.a};
            }
            out << '\n';
            continue;
        }
        out << "r " << id << ' ' << c.source.x << ' ' << c.source.y << ' ' << c.source.w << ' '
            << c.source.h << ' ' << c.dest.x << ' ' << c.dest.y << ' ' << c.dest.w << ' '
            << c.dest.h << ' ' << int{c.color.r} << ' ' << int{c.color.g} << ' ' << int{c.color.b}
            << ' ' << int{c.color.a} << ' ' << (c.blend ? 1 : 0) << '\n';
    }
}

void SdlUiRenderer::drawObject(const UiVisit& v, const Letterbox& box) {
    if (v.alpha <= 0) return;
    const RectTransform* rect = v.object.get<RectTransform>();
    if (rect == nullptr) return;
    const PixelRect at = box.toPixel(rect->worldRect());
    if (at.width <= 0 || at.height <= 0) return;
    if (const Canvas* canvas = v.object.get<Canvas>(); canvas && canvas->background.a > 0) {
        content_ = nullptr;
        fillRect(at, canvas->background.withAlpha(canvas->background.a * v.alpha));
    }
    for (const auto& component : v.object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(component.get());
        if (g == nullptr || !g->enabled()) continue;
        Color color = g->color * tintOf(*g);
        color.a *= v.alpha;
        if (color.a <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            drawImage(*image, at, color, box);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            // Without a texture a raw image is a plain rectangle of its colour.
            if (!raw->texture) {
                content_ = nullptr;
                fillRect(at, color);
            } else if (raw->texture->filter == TextureFilter::Bilinear &&
                       raw->texture->width == 1 && raw->texture->height > 1) {
                content_ = raw->texture.get();
                version_ = raw->texture->version;
                drawColumnGradient(*raw->texture, at, color);
            } else if (const SpriteTexture t = sprites_.textureFor(*raw->texture)) {
                content_ = raw->texture.get();
                version_ = raw->texture->version;
                drawTexture(t, at, color);
            }
        } else if (const auto* label = dynamic_cast<const Label*>(g)) {
            drawLabel(*label, at, color, box);
        }
    }
}

void SdlUiRenderer::drawImage(const Image& image, PixelRect at, Color color, const Letterbox& box) {
    SpriteTexture texture;
    content_ = image.sprite.get();
    version_ = image.sprite ? image.sprite->version : 0;
    if (image.sprite) {
        texture = sprites_.textureFor(*image.sprite, paintScale(image, box));
        if (!texture) return;
        if (image.preserveAspect) {
            at = fitAspect(at, static_cast<float>(image.sprite->width) /
                                   static_cast<float>(image.sprite->height));
        }
    }
    if (image.filled && image.fillAmount() < 1) {
        drawFilled(image, texture, at, color);
    } else if (texture) {
        drawTexture(texture, at, color);
    } else {
        fillRect(at, color);
    }
}

void SdlUiRenderer::drawFilled(const Image& image, const SpriteTexture& texture, PixelRect at,
                               Color color) {
    const float f = image.fillAmount();
    if (f <= 0) return;
    const SDL_Color c = sdlColor(color);
    // (u, w): across the rectangle left to right and bottom to top, 0..1.
    auto vertex = [&](float u, float w) {
        const SDL_FPoint uv = texture ? texture.uv(u, 1 - w) : SDL_FPoint{0, 0};
        return SDL_Vertex{{at.x + u * at.width, at.y + (1 - w) * at.height}, c, uv};
    };
    vertices_.clear();
    if (image.fillMethod == FillMethod::Radial360) {
        // A fan from the centre, clockwise from the top (counter-clockwise from the end), its
        // rim on the rectangle's edge; the corners are fan points so they are cut exactly.
        const float full = 2 * std::numbers::pi_v<float>;
        const float end = f * full;
        std::array<float, 72> angles{};
        size_t n = 0;
        const int steps = std::max(4, static_cast<int>(std::ceil(f * 64)));
        for (int i = 0; i <= steps; ++i)
            angles[n++] = end * static_cast<float>(i) / steps;
        for (int k = 0; k < 4; ++k) {
            const float corner = full / 8 + static_cast<float>(k) * full / 4;
            if (corner < end) angles[n++] = corner;
        }
        std::sort(angles.begin(), angles.begin() + static_cast<long>(n));
        const float side = image.fillFromEnd ? -1.0f : 1.0f;
        auto rim = [&](float a) {
            const float dx = side * std::sin(a), dy = std::cos(a);
            const float m = std::max(std::abs(dx), std::abs(dy));
            return vertex((dx / m + 1) / 2, (dy / m + 1) / 2);
        };
        for (size_t i = 0; i + 1 < n; ++i) {
            vertices_.push_back(vertex(0.5f, 0.5f));
            vertices_.push_back(rim(angles[i]));
            vertices_.push_back(rim(angles[i + 1]));
        }
    } else {
        const bool horizontal = image.fillMethod == FillMethod::Horizontal;
        const float from = image.fillFromEnd ? 1 - f : 0, to = image.fillFromEnd ? 1 : f;
        const float u0 = horizontal ? from : 0, u1 = horizontal ? to : 1;
        const float w0 = horizontal ? 0 : from, w1 = horizontal ? 1 : to;
        const SDL_Vertex quad[] = {vertex(u0, w0), vertex(u1, w0), vertex(u1, w1),
                                   vertex(u0, w0), vertex(u1, w1), vertex(u0, w1)};
        vertices_.assign(std::begin(quad), std::end(quad));
    }
    recordVertices(texture.texture, c);
}

void SdlUiRenderer::recordVertices(SDL_Texture* texture, SDL_Color color) {
    Command command;
    command.texture = texture;
    command.firstVertex = static_cast<int>(pool_.size());
    command.vertexCount = static_cast<int>(vertices_.size());
    command.content = content_;
    command.version = version_;
    command.color = color;
    pool_.insert(pool_.end(), vertices_.begin(), vertices_.end());
    commands_.push_back(command);
}

void SdlUiRenderer::drawLabel(const Label& label, PixelRect at, Color color, const Letterbox& box) {
    const Vec2 align = alignFactors(label.align);
    // Text is drawn at the label's unscaled size and then scaled with the object, so a popping
    // label keeps its cached picture.
    const TextStyle style = styleOf(label, box);
    const TextPicture* picture = text_.picture(label, style);
    if (picture == nullptr) return;
    const Vec3 scale = label.object().lossyScale();
    const float w = static_cast<float>(picture->width) * std::abs(scale.x);
    const float h = static_cast<float>(picture->height) * std::abs(scale.y);
    PixelRect dest{at.x + (at.width - w) * align.x, at.y + (at.height - h) * align.y, w, h};
    // Unscaled text lands on whole pixels, so its glyphs stay crisp.
    if (scale.x == 1 && scale.y == 1) dest.x = std::round(dest.x), dest.y = std::round(dest.y);
    const SpriteTexture whole{picture->texture, picture->source, picture->textureWidth,
                              picture->textureHeight};
    content_ = picture;
    version_ = 0;
    for (const auto& component : label.object().components()) {
        if (auto* modifier = dynamic_cast<TextMeshModifier*>(component.get())) {
            if (drawGlyphs(label, *modifier, whole, dest, color, style)) return;
            break;
        }
    }
    drawTexture(whole, dest, color);
}

bool SdlUiRenderer::drawGlyphs(const Label& label, TextMeshModifier& modifier,
                               const SpriteTexture& whole, PixelRect dest, Color color,
                               const TextStyle& style) {
    if (!text_.glyphEdges(label.text(), style, glyphEdges_)) return false;
    const float width = static_cast<float>(glyphEdges_.back());
    if (width <= 0) return false;
    const SDL_Color c = sdlColor(color);
    glyphs_.clear();
    for (size_t i = 0; i + 1 < glyphEdges_.size(); ++i) {
        const float x0 = dest.x + dest.width * static_cast<float>(glyphEdges_[i]) / width;
        const float x1 = dest.x + dest.width * static_cast<float>(glyphEdges_[i + 1]) / width;
        const float top = dest.y, bottom = dest.y + dest.height;
        for (const Vec2 p : {Vec2{x0, top}, Vec2{x1, top}, Vec2{x1, bottom}, Vec2{x0, bottom}})
            glyphs_.push_back({p, {c.r, c.g, c.b, c.a}});
    }
    modifier.modifyMesh(glyphs_);
    vertices_.clear();
    auto vertex = [&](size_t i) {
        const TextVertex& v = glyphs_[i];
        const float u = (v.position.x - dest.x) / dest.width;
        const float w = (v.position.y - dest.y) / dest.height;
        return SDL_Vertex{{v.position.x, v.position.y},
                          {v.color[0], v.color[1], v.color[2], v.color[3]},
                          whole.uv(u, w)};
    };
    for (size_t q = 0; q + 3 < glyphs_.size(); q += 4) {
        for (size_t k : {0, 1, 2, 0, 2, 3})
            vertices_.push_back(vertex(q + k));
    }
    recordVertices(whole.texture, c);
    return true;
}

void SdlUiRenderer::drawColumnGradient(const Sprite& sprite, PixelRect at, Color color) {
    const int rows = sprite.height;
    auto rowColor = [&](int row) {
        const uint32_t p = sprite.pixels[static_cast<size_t>(row)];
        const Color own{static_cast<float>(p & 0xFF) / 255, static_cast<float>(p >> 8 & 0xFF) / 255,
                        static_cast<float>(p >> 16 & 0xFF) / 255,
                        static_cast<float>(p >> 24 & 0xFF) / 255};
        return sdlColor(own * color);
    };
    vertices_.clear();
    auto band = [&](float y0, SDL_Color c0, float y1, SDL_Color c1) {
        const SDL_Vertex tl{{at.x, y0}, c0, {0, 0}}, tr{{at.x + at.width, y0}, c0, {0, 0}};
        const SDL_Vertex bl{{at.x, y1}, c1, {0, 0}}, br{{at.x + at.width, y1}, c1, {0, 0}};
        for (const SDL_Vertex& v : {tl, tr, br, tl, br, bl})
            vertices_.push_back(v);
    };
    // Row 0 is the top; the lookup clamps beyond the first and the last pixel centre.
    auto centre = [&](int row) {
        return at.y + at.height * (static_cast<float>(row) + 0.5f) / rows;
    };
    band(at.y, rowColor(0), centre(0), rowColor(0));
    for (int r = 0; r + 1 < rows; ++r)
        band(centre(r), rowColor(r), centre(r + 1), rowColor(r + 1));
    band(centre(rows - 1), rowColor(rows - 1), at.y + at.height, rowColor(rows - 1));
    recordVertices(nullptr, sdlColor(color));
}

void SdlUiRenderer::drawTexture(const SpriteTexture& texture, PixelRect at, Color color) {
    Command command;
    command.texture = texture.texture;
    command.source = texture.source;
    command.dest = sdlRect(at);
    command.color = sdlColor(color);
    // An opaque picture at full alpha covers what is under it: no blending (the cheaper pass).
    command.blend = !(texture.opaque && command.color.a == 255);
    command.content = content_;
    command.version = version_;
    commands_.push_back(command);
}

void SdlUiRenderer::fillRect(PixelRect at, Color color) {
    Command command;
    command.dest = sdlRect(at);
    command.color = sdlColor(color);
    commands_.push_back(command);
}

}  // namespace engine
