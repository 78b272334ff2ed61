// Recording the draw list: SdlUiRenderer walks a scene's UI trees and turns every visible canvas
// background, image, raw image and label into commands (a rectangle of texture or of plain
// colour, or triangles of the vertex pool), uploading the pictures they need first. draw() runs
// them at once; drawFrame() (SdlUiRendererCompose.cpp) composes them.
#include "platform/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentCast.h"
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

SDL_Color SdlUiRenderer::sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer), text_(renderer, sprites_.atlas(), std::move(fonts)) {
    // A page stays for the rest of the run: before a new one opens, pictures kept only in case
    // they are wanted again (nothing drew them last frame) give their places back.
    sprites_.atlas().setReclaim([this] {
        const bool texts = text_.dropUnshown();
        const bool sprites = sprites_.dropUnshown();
        return texts || sprites;
    });
}

void SdlUiRenderer::releaseUndrawn() {
    text_.dropUnshown();
    sprites_.dropUnshown();
    sprites_.atlas().releaseEmptyPages();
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
            Component* c = component.get();
            const auto* g = componentCast<const Graphic>(c);
            if (g == nullptr || !g->enabled()) continue;
            if (const auto* label = componentCast<const Label>(c)) {
                text_.picture(*label, styleOf(*label, box));
            } else if (const auto* image = componentCast<const Image>(c); image && image->sprite) {
                sprites_.textureFor(*image->sprite, paintScale(*image, box));
            } else if (const auto* raw = componentCast<const RawImage>(c); raw && raw->texture) {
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
    texts_.clear();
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
    sprites_.endFrame();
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
        Component* c = component.get();
        const auto* g = componentCast<const Graphic>(c);
        if (g == nullptr || !g->enabled()) continue;
        Color color = g->color * tintOf(*g);
        color.a *= v.alpha;
        if (color.a <= 0) continue;
        if (const auto* image = componentCast<const Image>(c)) {
            drawImage(*image, at, color, box);
        } else if (const auto* raw = componentCast<const RawImage>(c)) {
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
        } else if (const auto* label = componentCast<const Label>(c)) {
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
    if (dump_ != nullptr) {
        const float sx = dest.width / static_cast<float>(picture->width);
        const float sy = dest.height / static_cast<float>(picture->height);
        const SDL_Rect& ink = picture->ink;
        texts_.push_back(
            {commands_.size(),
             &label,
             style.pixelSize,
             {dest.x + static_cast<float>(ink.x) * sx, dest.y + static_cast<float>(ink.y) * sy,
              static_cast<float>(ink.w) * sx, static_cast<float>(ink.h) * sy}});
    }
    for (const auto& component : label.object().components()) {
        if (auto* modifier = componentCast<TextMeshModifier>(component.get())) {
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
