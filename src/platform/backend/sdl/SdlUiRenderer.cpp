#include "platform/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace qm {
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

}  // namespace

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, sprites_.atlas(), std::move(fonts)) {}

namespace {

// FNV-1a over the bytes of each value fed in.
class Fingerprint {
  public:
    template <class T>
    void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ULL;
    }
    void add(std::string_view text) {
        for (const char c : text)
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        add(text.size());
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

uint64_t SdlUiRenderer::fingerprint(Scene& scene, const Letterbox& box) {
    Fingerprint f;
    f.add(box.toPixel(Rect{0, 0, 1, 1}));
    if (const Camera* camera = Camera::main(scene)) f.add(camera->viewOffset());
    tree_.walk(scene, [&](const UiVisit& v) {
        f.add(&v.object);
        f.add(v.alpha);
        if (const RectTransform* rect = v.object.get<RectTransform>()) f.add(rect->worldRect());
        if (const Canvas* canvas = v.object.get<Canvas>()) {
            f.add(canvas->sortOrder);
            f.add(canvas->background);
        }
        for (const auto& component : v.object.components()) {
            if (const auto* b = dynamic_cast<const Button*>(component.get())) {
                f.add(b->tint());
                f.add(v.interactable);
                continue;
            }
            const auto* g = dynamic_cast<const Graphic*>(component.get());
            if (g == nullptr) continue;
            f.add(g->enabled());
            f.add(g->color);
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                f.add(image->sprite.get());
                if (image->sprite) f.add(image->sprite->version);
                f.add(image->filled);
                f.add(image->fillAmount());
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                f.add(raw->texture.get());
                if (raw->texture) f.add(raw->texture->version);
            } else if (const auto* label = dynamic_cast<const Label*>(g)) {
                f.add(std::string_view(label->text()));
                f.add(label->fontSize);
                f.add(label->bold);
                f.add(v.object.lossyScale());
            }
        }
    });
    return f.value();
}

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
                sprites_.textureFor(*image->sprite);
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

void SdlUiRenderer::draw(Scene& scene, const Letterbox& box) {
    prepare(scene, box);
    const PixelRect area = box.canvasArea();
    const SDL_Rect clip{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                        static_cast<int>(std::ceil(area.width)),
                        static_cast<int>(std::ceil(area.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The main camera moves the picture inside the letterbox (a shake), never the bars.
    Letterbox view = box;
    if (const Camera* camera = Camera::main(scene)) {
        const Vec2 offset = camera->viewOffset();
        view.offset.x += offset.x * box.scale;
        view.offset.y -= offset.y * box.scale;  // canvas y runs up, pixel y down
    }
    tree_.walk(scene, [&](const UiVisit& v) { drawObject(v, view); });
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
}

void SdlUiRenderer::drawObject(const UiVisit& v, const Letterbox& box) {
    if (v.alpha <= 0) return;
    const RectTransform* rect = v.object.get<RectTransform>();
    if (rect == nullptr) return;
    const PixelRect at = box.toPixel(rect->worldRect());
    if (at.width <= 0 || at.height <= 0) return;
    if (const Canvas* canvas = v.object.get<Canvas>(); canvas && canvas->background.a > 0) {
        fillRect(at, canvas->background.withAlpha(canvas->background.a * v.alpha));
    }
    for (const auto& component : v.object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(component.get());
        if (g == nullptr || !g->enabled()) continue;
        Color color = g->color * tintOf(*g);
        color.a *= v.alpha;
        if (color.a <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            drawImage(*image, at, color);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            // Without a texture a raw image is a plain rectangle of its colour.
            if (!raw->texture) {
                fillRect(at, color);
            } else if (raw->texture->filter == TextureFilter::Bilinear &&
                       raw->texture->width == 1 && raw->texture->height > 1) {
                drawColumnGradient(*raw->texture, at, color);
            } else if (const SpriteTexture t = sprites_.textureFor(*raw->texture)) {
                drawTexture(t, at, color);
            }
        } else if (const auto* label = dynamic_cast<const Label*>(g)) {
            drawLabel(*label, at, color, box);
        }
    }
}

void SdlUiRenderer::drawImage(const Image& image, PixelRect at, Color color) {
    SpriteTexture texture;
    if (image.sprite) {
        texture = sprites_.textureFor(*image.sprite);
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
    // The colour rides on the vertices; the texture must not tint it a second time.
    if (texture) {
        SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture.texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), nullptr, 0);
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
    SDL_SetTextureColorMod(whole.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(whole.texture, 255);
    SDL_SetTextureBlendMode(whole.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, whole.texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), nullptr, 0);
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
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void SdlUiRenderer::drawTexture(const SpriteTexture& texture, PixelRect at, Color color) {
    const SDL_Color c = sdlColor(color);
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    const SDL_FRect dest = sdlRect(at);
    // An opaque picture at full alpha covers what is under it: no blending (the cheaper pass).
    const bool cover = texture.opaque && c.a == 255;
    if (cover) SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, texture.texture, &texture.source, &dest);
    if (cover) SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
}

void SdlUiRenderer::fillRect(PixelRect at, Color color) {
    const SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect dest = sdlRect(at);
    SDL_RenderFillRectF(renderer_, &dest);
}

}  // namespace qm
