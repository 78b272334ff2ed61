#pragma once
// SdlUiRenderer: draws a scene's UI trees into the letterboxed canvas, in UiTree order (later
// siblings on top, hidden objects and switched-off graphics skipped): canvas backgrounds, images
// (sprite × colour × their button's tint × inherited alpha, filled ones cut horizontally,
// vertically or radially), raw images and labels. Pictures live in atlas pages; whatever a frame
// needs is uploaded before its first draw. It neither clears nor presents: the caller owns the
// frame.
#include <utility>
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlSpriteTextures.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTree.h"

namespace qm {

class Scene;
class Graphic;
class Image;
class Label;
struct UiVisit;

class SdlUiRenderer {
  public:
    explicit SdlUiRenderer(SDL_Renderer* renderer, FontFiles fonts = {});

    void draw(Scene& scene, const Letterbox& box);

    SdlSpriteTextures& sprites() { return sprites_; }
    SdlTextCache& text() { return text_; }
    // Every texture made so far, for sprites and for text.
    long texturesCreated() const { return sprites_.texturesCreated() + text_.texturesCreated(); }

  private:
    // Button tints, and every picture this frame needs, made before the first draw.
    void prepare(Scene& scene, const Letterbox& box);
    static TextStyle styleOf(const Label& label, const Letterbox& box);
    Color tintOf(const Graphic& g) const;
    void drawObject(const UiVisit& visit, const Letterbox& box);
    void drawImage(const Image& image, PixelRect at, Color color, const Letterbox& box);
    void drawFilled(const Image& image, const SpriteTexture& texture, PixelRect at, Color color);
    void drawLabel(const Label& label, PixelRect at, Color color, const Letterbox& box);
    void drawTexture(const SpriteTexture& texture, PixelRect at, Color color);
    void fillRect(PixelRect at, Color color);

    SDL_Renderer* renderer_;
    SdlSpriteTextures sprites_;
    SdlTextCache text_;
    UiTree tree_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace qm
