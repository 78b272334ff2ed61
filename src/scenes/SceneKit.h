#pragma once
// Small builders the scene files share: objects placed by their centre (canvas units from the
// parent's bottom-left corner), pictures that never catch taps, labels (bold unless told), and
// full-screen canvases above the match.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace engine

namespace game::kit {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
// Dark text on the light faces: card cells, balls, power-up buttons.
inline constexpr engine::Color kInk = engine::Color::hex(0x1B1E2B);

engine::SceneObject& node(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                          engine::Vec2 size, bool active = true);

engine::Image& image(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                     engine::Vec2 size, engine::SpriteRef sprite, engine::Color color = kWhite,
                     bool active = true);

struct TextLook {
    float fontSize = 40;
    engine::Color color = kWhite;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = true;
};

// A label named `name`.
engine::Label& label(engine::SceneObject& parent, std::string name, std::string text,
                     engine::Vec2 centre, engine::Vec2 size, TextLook look);
// A label named "Label".
engine::Label& label(engine::SceneObject& parent, std::string text, engine::Vec2 centre,
                     engine::Vec2 size, TextLook look);
engine::Label& label(engine::SceneObject& parent, std::string text, engine::Vec2 centre,
                     engine::Vec2 size, float fontSize, engine::Color color = kWhite);

// A raised button face of the game's button picture, tinted, that takes taps; no caption.
engine::Button& buttonFace(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                           engine::Vec2 size, engine::Color color);

engine::SceneObject& overlayCanvas(engine::Scene& scene, std::string name, int sortOrder,
                                   bool active = true);

}  // namespace game::kit
