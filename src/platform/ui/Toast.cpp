/*
 * Builds a small canvas tree (root, dark box, text) and leaves its lifetime to a fade tween, whose
 * completion destroys the root and everything under it.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace engine {
namespace {

constexpr float kToastLine = 44;

}  // namespace

void showToast(Scene& scene, std::string text, float shown_s) {
    Scene::Batch batch(scene);
    SceneObject& root = scene.create({.name = "Toast"});
    root.add<Canvas>().sortOrder = kToastSortOrder;
    // One line of text fills 110 units; each line more adds its own height.
    const auto extraLines = static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    SceneObject& box = scene.create({.name = "Box", .parent = &root});
    // Two line breaks, for example, give 110 + 44 * 2 = 198 units of height.
    box.add<RectTransform>().place({0.5f, 0}, {0, 230}, {960, 110 + kToastLine * extraLines});
    auto& back = box.add<Image>();
    back.color = Color{0.05f, 0.05f, 0.1f, 0.88f};
    back.raycastTarget = false;
    auto& group = box.add<CanvasGroup>();
    group.blocksRaycasts = false;
    SceneObject& line = scene.create({.name = "Text", .parent = &box});
    line.add<RectTransform>().stretch(20, 0, 20, 0);
    auto& label = line.add<Label>();
    label.setText(std::move(text));
    label.fontSize = 34;
    label.color = Color{1, 1, 1, 1};
    // The fade starts after shown_s and takes 0.4 s more. Capturing root by reference binds to the
    // scene's object, not to a local, so the callback can run after this function returns.
    tweenAlpha(group, 0, 0.4f).delay(shown_s).realtime().onComplete([&root] {
        root.scene().destroy(root);
    });
}

}  // namespace engine
