/*
 * Creates the basic scene objects the templates are put together from. node makes and places a
 * child object; image and label add their component to such a node, and buttonFace adds a Button
 * to an image, so a change to node's placement reaches them all. overlayCanvas stands apart, as it
 * makes an object with no parent.
 */
#include "scenes/SceneKit.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"

namespace quill::kit {

// The anchor is the parent's bottom-left corner and centre is measured from there: centre {50, 40}
// with size {20, 10} covers x 40 to 60 and y 35 to 45. The active flag goes in at creation, so a
// hidden object is not briefly live first.
qm::SceneObject& node(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                      bool active) {
    qm::SceneObject& o =
        parent.scene().create({.name = std::move(name), .parent = &parent, .active = active});
    o.add<qm::RectTransform>().place({0, 0}, centre, size);
    return o;
}

qm::Image& image(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                 qm::SpriteRef sprite, qm::Color color, bool active) {
    qm::Image& img = node(parent, std::move(name), centre, size, active).add<qm::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    // Decorations would otherwise block the control beneath them; a caller that wants taps turns
    // this back on.
    img.raycastTarget = false;
    return img;
}

qm::Label& label(qm::SceneObject& parent, std::string name, std::string text, qm::Vec2 centre,
                 qm::Vec2 size, TextLook look) {
    qm::Label& l = node(parent, std::move(name), centre, size).add<qm::Label>();
    l.setText(std::move(text));
    l.fontSize = look.fontSize;
    l.color = look.color;
    l.bold = look.bold;
    l.align = look.align;
    return l;
}

qm::Label& label(qm::SceneObject& parent, std::string text, qm::Vec2 centre, qm::Vec2 size,
                 TextLook look) {
    return label(parent, "Label", std::move(text), centre, size, look);
}

qm::Label& label(qm::SceneObject& parent, std::string text, qm::Vec2 centre, qm::Vec2 size,
                 float fontSize, qm::Color color) {
    return label(parent, std::move(text), centre, size, {.fontSize = fontSize, .color = color});
}

qm::Button& buttonFace(qm::SceneObject& parent, std::string name, qm::Vec2 centre, qm::Vec2 size,
                       qm::Color color) {
    qm::Image& face =
        image(parent, std::move(name), centre, size,
              Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)), color);
    face.raycastTarget = true;
    // Sits on the same object as the face, so callers reach the face's object through the returned
    // button.
    auto& b = face.object().add<qm::Button>();
    b.targetGraphic = &face;
    return b;
}

qm::SceneObject& overlayCanvas(qm::Scene& scene, std::string name, int sortOrder, bool active) {
    qm::SceneObject& o = scene.create({.name = std::move(name), .active = active});
    o.add<qm::Canvas>().sortOrder = sortOrder;
    return o;
}

}  // namespace quill::kit
