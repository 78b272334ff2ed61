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

namespace qm::screen {

SceneObject& overlay(Scene& scene, std::string name, int sortOrder, Color shade) {
    SceneObject& root = scene.create({.name = std::move(name)});
    root.add<Canvas>().sortOrder = sortOrder;
    scene.dontDestroyOnLoad(root);
    Image& backdrop = picture(root, "Backdrop", Canvas::kReferenceSize * 0.5f,
                              Canvas::kReferenceSize, nullptr, shade);
    backdrop.raycastTarget = true;
    return root;
}

SceneObject& node(SceneObject& parent, std::string name, Vec2 centre, Vec2 size) {
    SceneObject& o = parent.scene().create({.name = std::move(name), .parent = &parent});
    o.add<RectTransform>().place({0, 0}, centre, size);
    return o;
}

Image& picture(SceneObject& parent, std::string name, Vec2 centre, Vec2 size, SpriteRef sprite,
               Color color) {
    Image& image = node(parent, std::move(name), centre, size).add<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Label& text(SceneObject& parent, std::string name, std::string value, Vec2 centre, Vec2 size,
            float fontSize, Color color, bool bold) {
    Label& label = node(parent, std::move(name), centre, size).add<Label>();
    label.setText(std::move(value));
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

SpriteRef card(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, SpriteRef> painted;
    SpriteRef& sprite = painted[{width, height, radius}];
    if (!sprite) {
        SpritePainter p(width, height);
        const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        p.roundedRect({0, 0}, size, static_cast<float>(radius), Paint::solid({1, 1, 1, 1}));
        sprite = p.finish("platform/card " + std::to_string(width) + "x" + std::to_string(height));
    }
    return sprite;
}

}  // namespace qm::screen
