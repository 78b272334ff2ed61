#pragma once
// Label: a line or block of text in the game's font, aligned inside its rectangle. Labels don't
// catch clicks unless asked. Renderers cache the drawn text by its content and look.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// Where an alignment puts its content along x and y, as fractions of the free space measured
// from the top-left corner: 0, 0.5 or 1.
Vec2 alignFactors(TextAlign align);

// A label's text as the renderer lays it out: four vertices per glyph, in the order top left,
// top right, bottom right, bottom left, each with a byte colour (the label's colour to start).
struct TextVertex {
    Vec2 position;
    std::array<uint8_t, 4> color;
};

// A component beside a label that recolours its glyphs whenever the text is laid out.
class TextMeshModifier {
  public:
    virtual ~TextMeshModifier() = default;
    virtual void modifyMesh(std::vector<TextVertex>& vertices) = 0;
};

class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize = 48;  // canvas units
    bool bold = false;
    bool wrap = false;
    TextAlign align = TextAlign::Center;

  private:
    std::string text_;
};

}  // namespace engine
