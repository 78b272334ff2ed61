#pragma once
// SdlUiRenderer: draws a scene's UI trees into the letterboxed canvas, in UiTree order (later
// siblings on top, hidden objects and switched-off graphics skipped): canvas backgrounds, images
// (sprite × colour × their button's tint × inherited alpha, filled ones cut horizontally,
// vertically or radially), raw images and labels. Pictures live in atlas pages; whatever a frame
// needs is uploaded before its first draw. draw() neither clears nor presents: the caller owns
// the frame. drawFrame() draws a whole frame and keeps the cost of a steady screen down: what
// has not changed for a while, and lies under nothing that does, is composed once into a
// texture the size of the window and drawn as one opaque quad; a frame that would draw exactly
// what the last one drew is not drawn at all. Its three jobs have a file each:
// SdlUiRenderer.cpp records the draw list, SdlUiRendererCompose.cpp composes frames,
// SdlUiRendererDump.cpp dumps the draws.
#include <iosfwd>
#include <utility>
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/PixelRegions.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlSpriteTextures.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/engine/Math.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTree.h"

namespace engine {

class Scene;
class Graphic;
class Image;
class Label;
class TextMeshModifier;
struct Sprite;
struct TextVertex;
struct UiVisit;

// What one frame cost the renderer: draw calls made and pixels filled (every pixel each call
// covers, inside the clip), the window's size for scale.
struct DrawStats {
    long calls = 0;
    double pixels = 0;
    double windowPixels = 0;
    double fill() const { return windowPixels > 0 ? pixels / windowPixels : 0; }
};

class SdlUiRenderer {
  public:
    explicit SdlUiRenderer(SDL_Renderer* renderer, FontFiles fonts = {});

    void draw(Scene& scene, const Letterbox& box);
    // The whole frame over `background` (the bars beside the canvas). Returns false when it drew
    // nothing because the screen would not change; `force` draws it regardless (a screenshot).
    bool drawFrame(Scene& scene, const Letterbox& box, Color background, bool force);
    // The next drawFrame() draws everything again (the window was uncovered or resized).
    void invalidate() { invalid_ = true; }
    const DrawStats& lastFrame() const { return stats_; }
    // Writes each drawn frame's stats and its full draw list (everything a frame without
    // composing would draw) as text lines, each text's words and place after its draw; null
    // stops. bench/draw_replay.cpp and tools/lookcheck/textcheck.py read it.
    void dumpDrawsTo(std::ostream* out) { dump_ = out; }

    SdlSpriteTextures& sprites() { return sprites_; }
    SdlTextCache& text() { return text_; }
    // Every texture made so far, for sprites and for text.
    long texturesCreated() const { return sprites_.texturesCreated() + text_.texturesCreated(); }
    // Gives back what the last frames did not draw (texts, sprites a cache of art keeps) and the
    // later atlas pages that leaves empty, for the memory: when a new scene has been drawn.
    void releaseUndrawn();

  private:
    // One thing to draw: a rectangle of texture (or of plain colour), or triangles of the
    // vertex pool. Equal commands on two frames draw equal pixels.
    struct Command {
        SDL_Texture* texture = nullptr;  // null: plain colour
        SDL_Rect source{};
        SDL_FRect dest{};
        SDL_Color color{};
        bool blend = true;
        int firstVertex = 0, vertexCount = 0;  // triangles when vertexCount > 0
        const void* content = nullptr;         // the sprite or text picture drawn
        int version = 0;                       // the sprite's version
    };

    static SDL_Color sdlColor(Color c);
    // Button tints, and every picture this frame needs, made before the first draw.
    void prepare(Scene& scene, const Letterbox& box);
    static TextStyle styleOf(const Label& label, const Letterbox& box);
    Color tintOf(const Graphic& g) const;
    void drawObject(const UiVisit& visit, const Letterbox& box);
    void drawImage(const Image& image, PixelRect at, Color color, const Letterbox& box);
    void drawFilled(const Image& image, const SpriteTexture& texture, PixelRect at, Color color);
    void drawLabel(const Label& label, PixelRect at, Color color, const Letterbox& box);
    void drawTexture(const SpriteTexture& texture, PixelRect at, Color color);
    // A one-pixel-wide bilinear picture: flat ends and linear blends between pixel centres.
    void drawColumnGradient(const Sprite& sprite, PixelRect at, Color color);
    // A label with a mesh modifier: one textured quad per glyph, with the vertices' colours.
    bool drawGlyphs(const Label& label, TextMeshModifier& modifier, const SpriteTexture& whole,
                    PixelRect dest, Color color, const TextStyle& style);
    void fillRect(PixelRect at, Color color);
    // vertices_ as one command of triangles; their colours carry the tint.
    void recordVertices(SDL_Texture* texture, SDL_Color color);
    void record(Scene& scene, const Letterbox& box);
    void execute(const Command& c, const std::vector<SDL_Vertex>& vertices);
    // Whether this frame's command i is last frame's command j.
    bool sameAsLastFrame(size_t i, size_t j) const;
    static bool sameCommand(const Command& a, const SDL_Vertex* av, const Command& b,
                            const SDL_Vertex* bv);
    static SDL_FRect boundsOf(const Command& c, const std::vector<SDL_Vertex>& vertices);
    // How composing bakedNow_ changes the picture held: drawn again inside `dirty` up to
    // command `onTop`, the rest drawn whole over it; or all of it again.
    struct Mend {
        size_t onTop = 0;
        bool full = false;
        double pixels = 0;  // what it fills
    };
    Mend planMend(PixelRegions& dirty) const;
    double pixelsOf(const Command& c) const { return pixelsIn(c, clip_); }
    double pixelsIn(const Command& c, const SDL_Rect& clip) const;
    // Marks in bakedNow_ the commands to compose (only those composed already, if asked).
    size_t choose(bool onlyComposed);
    // Whether composing over live commands and drawing them again in repairs_ is cheaper; if
    // so marks every steady command in bakedNow_ and returns their number, else `baked`.
    size_t chooseRepair(size_t baked);
    // Everything that lies in repairs_, over the composed quad.
    void drawRepair(Color background);
    // Whether live command i is drawn inside repairs_ already.
    bool repaired(size_t i) const;
    // The last of the commands that are (1) or are not (0) composed to hide the whole canvas:
    // what comes before it is not drawn. commands_.size() when none does.
    size_t hiddenBefore(char composed) const;
    // Where drawing that set starts: at its last cover, or 0.
    size_t firstShown(char composed) const;
    // Whether c hides every pixel of the canvas.
    bool coversCanvas(const Command& c) const;
    // The window in the bars' colour, before the commands that are (1) or are not (0) composed:
    // only the bars when one of them hides the canvas anyway.
    void clear(Color background, char composed);
    // The first command to compose when the held picture is, in order, all that comes before
    // it (only new commands on top join); 0 when not.
    size_t appendedFrom() const;
    // The commands that are (1) or are not (0) in the composed picture, in order; with
    // onlyInside, those that fill no pixel inside the clip are left out; from `from` to `to`.
    void drawCommands(char composed, bool onlyInside = false, size_t from = 0,
                      size_t to = static_cast<size_t>(-1));
    void bake(Color background, int width, int height);
    void dump(long frame);

    // A label drawn this frame, for the dump: its command, size and where its ink lies.
    struct DrawnText {
        size_t command = 0;
        const Label* label = nullptr;
        int pixelSize = 0;  // before any scaling of its object
        SDL_FRect ink{};    // in window pixels
    };
    std::vector<DrawnText> texts_;  // kept only while dumping

    SDL_Renderer* renderer_;
    SdlSpriteTextures sprites_;
    SdlTextCache text_;
    UiTree tree_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
    std::vector<SDL_Vertex> vertices_;  // one filled image's or label's triangles, while recording
    std::vector<TextVertex> glyphs_;
    std::vector<int> glyphEdges_;

    std::vector<Command> commands_, lastCommands_;
    std::vector<SDL_Vertex> pool_, lastPool_;
    std::vector<int> steady_, lastSteady_;  // frames each command has stayed the same
    std::vector<char> baked_, bakedNow_;    // which commands the composed texture holds
    std::vector<char> wanted_;              // steady enough to compose
    // Drawn again, up to command repairLast_, over the composed quad.
    PixelRegions repairs_, wantedRepairs_;
    PixelRegions mends_;  // where the composed picture is drawn again
    size_t repairLast_ = 0;
    double dearer_ = 0;            // what the way taken has cost over the other, frames running
    std::vector<SDL_FRect> live_;  // this frame's commands drawn over it
    std::vector<Command> held_;    // what the composed picture holds, in order
    std::vector<SDL_Vertex> heldPool_;
    const void* content_ = nullptr;  // what the command being recorded shows
    int version_ = 0;
    TexturePtr composed_;
    int composedWidth_ = 0, composedHeight_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // the last frame's
    bool composedValid_ = false, invalid_ = true;
    SDL_Rect clip_{};
    DrawStats stats_;
    std::ostream* dump_ = nullptr;
    long frames_ = 0;
    std::vector<SDL_Texture*> dumpedTextures_;
};

}  // namespace engine
