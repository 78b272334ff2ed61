#pragma once
// Small builders the scene files share: objects placed by their centre (canvas units from the
// parent's bottom-left corner), pictures that never catch taps, labels (bold unless told), and
// full-screen canvases above the match.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace qm {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace qm

namespace quill::kit {

inline constexpr qm::Color kWhite{1, 1, 1, 1};
// Dark text on the light faces: card cells, balls, power-up buttons.
inline constexpr qm::Color kInk = qm::Color::hex(0x1B1E2B);

qm::SceneObject& node(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                      bool active = true);

qm::Image& image(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                 qm::SpriteRef sprite, qm::Color color = kWhite, bool active = true);

struct TextLook {
    float fontSize = 40;
    qm::Color color = kWhite;
    qm::TextAlign align = qm::TextAlign::Center;
    bool bold = true;
};

// A label named `name`.
qm::Label& label(qm::SceneObject& parent, std::string name, std::string text, qm::Vec2 centre,
                 qm::Vec2 size, TextLook look);
// A label named "Label".
qm::Label& label(qm::SceneObject& parent, std::string text, qm::Vec2 centre, qm::Vec2 size,
                 TextLook look);
qm::Label& label(qm::SceneObject& parent, std::string text, qm::Vec2 centre, qm::Vec2 size,
                 float fontSize, qm::Color color = kWhite);

// A raised button face of the game's button picture, tinted, that takes taps; no caption.
qm::Button& buttonFace(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                       qm::Color color);

qm::SceneObject& overlayCanvas(qm::Scene& scene, std::string name, int sortOrder,
                               bool active = true);

}  // namespace quill::kit
