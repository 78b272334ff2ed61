/*
 * Turns a canvas point into an action on a button or a slider. A raycast finds the target drawn
 * last under the point, then the parents above it are searched for whatever handles the press. A
 * click moves a slider once or fires a button, while a drag keeps its slider from press to release
 * and feeds it every move.
 */
#include "platform/ui/Pointer.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"

namespace engine {

PointerHit raycast(Scene& scene, Vec2 p) {
    PointerHit hit;
    bool hitInteractable = false;
    // Reused, so a tap allocates nothing once the canvases have been counted.
    static thread_local UiTree tree;
    tree.walk(scene, [&](const UiVisit& v) {
        if (!v.blocksRaycasts) return;
        for (const auto& c : v.object.components()) {
            auto* g = componentCast<Graphic>(c.get());
            if (g == nullptr || !g->raycastTarget || !g->enabled()) continue;
            const RectTransform* r = v.object.get<RectTransform>();
            if (r != nullptr && r->containsWorld(p)) {
                hit.target = g;  // later in drawing order wins
                // Overwritten together with the target, so it always describes the final target
                // and not one beneath it.
                hitInteractable = v.interactable;
            }
        }
    });
    if (hit.target == nullptr || !hitInteractable) return hit;
    // The nearest button decides: if it is not interactable the search still stops, and no button
    // further up fires in its place.
    for (SceneObject* o = &hit.target->object(); o != nullptr; o = o->parent()) {
        if (auto* b = o->get<Button>()) {
            hit.button = b->interactable ? b : nullptr;
            break;
        }
    }
    return hit;
}

namespace {

// The slider a hit lands in, unless a button above the target takes it first.
Slider* sliderOf(const PointerHit& hit) {
    if (hit.target == nullptr) return nullptr;
    for (SceneObject* o = &hit.target->object(); o != nullptr; o = o->parent()) {
        if (auto* s = o->get<Slider>()) return s;
        if (o->get<Button>() != nullptr) break;
    }
    return nullptr;
}

}  // namespace

bool click(Scene& scene, Vec2 p) {
    const PointerHit hit = raycast(scene, p);
    if (Slider* s = sliderOf(hit)) {
        s->pressAt(p);
        return false;
    }
    if (hit.button == nullptr) return false;
    hit.button->click();
    return true;
}

}  // namespace engine

namespace engine {

void PointerDrag::press(Scene& scene, Vec2 p) {
    release();
    Slider* s = sliderOf(raycast(scene, p));
    if (s == nullptr || !s->interactable) return;
    slider_ = s;
    life_ = s->life();
    s->pressAt(p);
}

Slider* PointerDrag::held() const {
    // The slider may be destroyed in the middle of a drag, so its life is checked before the bare
    // pointer is handed out.
    return life_ && life_->alive ? slider_ : nullptr;
}

void PointerDrag::move(Vec2 p) {
    if (Slider* s = held()) s->pressAt(p);
}

bool PointerDrag::release() {
    // Tests the pointer and not held(), so a drag whose slider has died still counts as a drag.
    const bool holding = slider_ != nullptr;
    slider_ = nullptr;
    life_.reset();
    return holding;
}

}  // namespace engine
