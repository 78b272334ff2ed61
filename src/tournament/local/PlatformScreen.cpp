/*
 * Builds the scene objects that the platform's screens are put together from. picture() and text()
 * both go through node(), which makes a child object with a placed rect, and then add their one
 * component to it. overlay() starts such a tree with its own canvas, and card() supplies a sprite
 * that a picture can show. Callers get references back and go on adjusting them.
 */
#include "tournament/local/PlatformScreen.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"

namespace tournament::screen {

engine::SceneObject& overlay(engine::Scene& scene, std::string name, int sortOrder,
                             engine::Color shade) {
    engine::SceneObject& root = scene.create({.name = std::move(name)});
    root.add<engine::Canvas>().sortOrder = sortOrder;
    scene.dontDestroyOnLoad(root);
    engine::Image& backdrop = picture(root, "Backdrop", engine::Canvas::kReferenceSize * 0.5f,
                                      engine::Canvas::kReferenceSize, nullptr, shade);
    // picture() turns this off, so it has to be turned on again here; without it taps would reach
    // what lies under the overlay.
    backdrop.raycastTarget = true;
    return root;
}

engine::SceneObject& node(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                          engine::Vec2 size) {
    engine::SceneObject& o = parent.scene().create({.name = std::move(name), .parent = &parent});
    o.add<engine::RectTransform>().place({0, 0}, centre, size);
    return o;
}

engine::Image& picture(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                       engine::Vec2 size, engine::SpriteRef sprite, engine::Color color) {
    engine::Image& image = node(parent, std::move(name), centre, size).add<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // A picture laid over a button must not take the button's taps. A caller that wants to block
    // taps turns this on afterwards.
    image.raycastTarget = false;
    return image;
}

engine::Label& text(engine::SceneObject& parent, std::string name, std::string value,
                    engine::Vec2 centre, engine::Vec2 size, float fontSize, engine::Color color,
                    bool bold) {
    engine::Label& label = node(parent, std::move(name), centre, size).add<engine::Label>();
    label.setText(std::move(value));
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

engine::SpriteRef card(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, engine::SpriteRef> painted;
    // A new size gets an empty sprite in the map, which the painting below fills through this
    // reference. The map lives as long as the program, so a size and radius asked for again is not
    // painted again.
    engine::SpriteRef& sprite = painted[{width, height, radius}];
    if (!sprite) {
        engine::SpritePainter p(width, height);
        const engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        p.roundedRect({0, 0}, size, static_cast<float>(radius), engine::Paint::solid({1, 1, 1, 1}));
        sprite = p.finish("platform/card " + std::to_string(width) + "x" + std::to_string(height));
    }
    return sprite;
}

}  // namespace tournament::screen
