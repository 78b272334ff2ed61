/*
 * Builds a small object tree for one message: a root with its own canvas, a box with a dark
 * backing and a canvas group, and a label inside the box. A single tween on the group fades
 * backing and text together, and its completion destroys the root.
 */
#include "platform/ui/Toast.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace qm {

void showToast(Scene& scene, std::string text, float shown_s) {
    Scene::Batch batch(scene);
    SceneObject& root = scene.create({.name = "Toast"});
    root.add<Canvas>().sortOrder = kToastSortOrder;
    SceneObject& box = scene.create({.name = "Box", .parent = &root});
    box.add<RectTransform>().place({0.5f, 0}, {0, 230}, {960, 110});
    auto& back = box.add<Image>();
    back.color = Color{0.05f, 0.05f, 0.1f, 0.88f};
    back.raycastTarget = false;
    auto& group = box.add<CanvasGroup>();
    // UiTree carries this flag down by and-ing, so it covers the label too.
    group.blocksRaycasts = false;
    SceneObject& line = scene.create({.name = "Text", .parent = &box});
    line.add<RectTransform>().stretch(20, 0, 20, 0);
    auto& label = line.add<Label>();
    label.setText(std::move(text));
    label.fontSize = 34;
    label.color = Color{1, 1, 1, 1};
    // With the default shown_s the fade starts after 2 s and ends at 2.4 s.
    tweenAlpha(group, 0, 0.4f).delay(shown_s).realtime().onComplete([&root] {
        root.scene().destroy(root);
    });
}

}  // namespace qm
