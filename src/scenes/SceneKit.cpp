/*
 * Creates named scene objects with their position and one visual component already set up, so that
 * scene code can lay out a screen in single calls. Pictures, labels and button faces all pass
 * through `node`, which does the parenting and placing; `overlayCanvas` instead makes a root
 * object. The returned references are to things living in the scene, for callers to adjust
 * further.
 */
#include "scenes/SceneKit.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"

namespace game::kit {

engine::SceneObject& node(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                          engine::Vec2 size, bool active) {
    engine::SceneObject& o =
        parent.scene().create({.name = std::move(name), .parent = &parent, .active = active});
    // The {0, 0} anchor is what makes positions count from the parent's bottom-left: in a parent
    // 940 wide, x = 470 is the middle.
    o.add<engine::RectTransform>().place({0, 0}, centre, size);
    return o;
}

engine::Image& image(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                     engine::Vec2 size, engine::SpriteRef sprite, engine::Color color,
                     bool active) {
    engine::Image& img = node(parent, std::move(name), centre, size, active).add<engine::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    // Set explicitly so that decoration never blocks a button beneath it; callers wanting taps
    // turn it back on afterwards.
    img.raycastTarget = false;
    return img;
}

// Has no `active` parameter: a label starts active and is hidden through its parent.
engine::Label& label(engine::SceneObject& parent, std::string name, std::string text,
                     engine::Vec2 centre, engine::Vec2 size, TextLook look) {
    engine::Label& l = node(parent, std::move(name), centre, size).add<engine::Label>();
    l.setText(std::move(text));
    l.fontSize = look.fontSize;
    l.color = look.color;
    l.bold = look.bold;
    l.align = look.align;
    return l;
}

engine::Label& label(engine::SceneObject& parent, std::string text, engine::Vec2 centre,
                     engine::Vec2 size, TextLook look) {
    return label(parent, "Label", std::move(text), centre, size, look);
}

engine::Label& label(engine::SceneObject& parent, std::string text, engine::Vec2 centre,
                     engine::Vec2 size, float fontSize, engine::Color color) {
    // Fields not named here keep the `TextLook` defaults, centred and bold.
    return label(parent, std::move(text), centre, size, {.fontSize = fontSize, .color = color});
}

engine::Button& buttonFace(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                           engine::Vec2 size, engine::Color color) {
    engine::Image& face =
        image(parent, std::move(name), centre, size,
              Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)), color);
    // Undoes what `image` just set; the button needs its face to receive taps.
    face.raycastTarget = true;
    auto& b = face.object().add<engine::Button>();
    b.targetGraphic = &face;
    return b;
}

engine::SceneObject& overlayCanvas(engine::Scene& scene, std::string name, int sortOrder,
                                   bool active) {
    // No parent is given, so the canvas doesn't hide or move with other objects.
    engine::SceneObject& o = scene.create({.name = std::move(name), .active = active});
    o.add<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

}  // namespace game::kit
