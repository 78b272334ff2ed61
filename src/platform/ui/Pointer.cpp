#include "platform/ui/Pointer.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"

namespace qm {

PointerHit raycast(Scene& scene, Vec2 p) {
    PointerHit hit;
    bool hitInteractable = false;
    // Reused, so a tap allocates nothing once the canvases have been counted.
    static thread_local UiTree tree;
    tree.walk(scene, [&](const UiVisit& v) {
        if (!v.blocksRaycasts) return;
        for (const auto& c : v.object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g == nullptr || !g->raycastTarget || !g->enabled()) continue;
            const RectTransform* r = v.object.get<RectTransform>();
            if (r != nullptr && r->containsWorld(p)) {
                hit.target = g;  // later in drawing order wins
                hitInteractable = v.interactable;
            }
        }
    });
    if (hit.target == nullptr || !hitInteractable) return hit;
    for (SceneObject* o = &hit.target->object(); o != nullptr; o = o->parent()) {
        if (auto* b = o->get<Button>()) {
            hit.button = b->interactable ? b : nullptr;
            break;
        }
    }
    return hit;
}

bool click(Scene& scene, Vec2 p) {
    const PointerHit hit = raycast(scene, p);
    if (hit.target != nullptr) {
        for (SceneObject* o = &hit.target->object(); o != nullptr; o = o->parent()) {
            if (auto* s = o->get<Slider>()) {
                s->pressAt(p);
                return false;
            }
            if (o->get<Button>() != nullptr) break;
        }
    }
    if (hit.button == nullptr) return false;
    hit.button->click();
    return true;
}

}  // namespace qm
