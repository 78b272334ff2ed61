/*
 * Starts tweens on UI components by handing the engine's tween manager a getter and a setter for
 * one property, tied to the component's life. Scaling goes through the object's transform instead
 * and carries a ScaleFade for reduced motion, which picks its direction on the first step and puts
 * the group's alpha back on the last.
 */
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {

// The reduced-motion stand-in of a scale tween; `part` is the fade's share of the tween.
struct ScaleFade {
    SceneObject* object;
    Vec3 to;
    float part;
    Ref<CanvasGroup> group;
    float base = 1;  // the group's alpha before the fade
    bool in = false, started = false;

    static float area(Vec3 s) { return std::abs(s.x * s.y); }

    void operator()(float t, bool last) {
        if (last) {
            // A fade-out that ends with t below 1 keeps its old scale; a fade-in already has the
            // new one.
            if (in || t >= 1) object->setLocalScale(to);
            if (CanvasGroup* g = group.get()) g->alpha = base;
            return;
        }
        if (!started) {
            started = true;
            // Only the size of x * y counts, so going from scale 0 to 1 is a fade in. With equal
            // areas the group stays unset, and later steps do nothing until the last writes the
            // scale.
            const float from = area(object->localScale()), end = area(to);
            if (from == end) return;  // nothing that moves, so nothing to fade
            in = end > from;
            CanvasGroup* g = object->get<CanvasGroup>();
            if (g == nullptr) g = &object->add<CanvasGroup>();
            group = Ref<CanvasGroup>(g);
            base = g->alpha;
            if (in) object->setLocalScale(to);
        }
        if (CanvasGroup* g = group.get()) {
            // With part 0.3, t = 0.15 gives f = 0.5, half of base either way; past 0.3 the alpha
            // holds at its end value.
            const float f = part > 0 ? std::min(1.0f, t / part) : 1.0f;
            g->alpha = base * (in ? f : 1 - f);
        }
    }
};

// Tweens one property of a component, for as long as the component lives.
template <typename T, typename Owner, typename Get, typename Set>
Tween& tweenProperty(Owner& owner, Get get, Set set, T to, float duration_s) {
    Owner* p = &owner;
    return owner.engine().tweens().template to<T>(
        owner.life(), [p, get] { return get(*p); }, [p, set](T v) { set(*p, v); }, to, duration_s);
}

}  // namespace

Tween& tweenColor(Graphic& g, Color to, float duration_s) {
    return tweenProperty(
        g, [](const Graphic& o) { return o.color; }, [](Graphic& o, Color c) { o.color = c; }, to,
        duration_s);
}

// Writes the alpha channel alone, so changes to the other channels during the fade survive.
Tween& tweenAlpha(Graphic& g, float to, float duration_s) {
    return tweenProperty(
        g, [](const Graphic& o) { return o.color.a; }, [](Graphic& o, float a) { o.color.a = a; },
        to, duration_s);
}

Tween& tweenAlpha(CanvasGroup& group, float to, float duration_s) {
    return tweenProperty(
        group, [](const CanvasGroup& o) { return o.alpha; },
        [](CanvasGroup& o, float a) { o.alpha = a; }, to, duration_s);
}

Tween& tweenFill(Image& image, float to, float duration_s) {
    return tweenProperty(
        image, [](const Image& o) { return o.fillAmount(); },
        [](Image& o, float f) { o.setFillAmount(f); }, to, duration_s);
}

Tween& tweenScaleOrFade(SceneObject& o, float to, float duration_s) {
    const Vec3 end{to, to, to};
    // A 0.6 s tween fades over 0.18 / 0.6 = 0.3 of its length; a 0.1 s one is capped at 1, and a
    // zero duration avoids the division.
    const float part = duration_s > 0 ? std::min(1.0f, kCalmFade_s / duration_s) : 1.0f;
    return tweenScale(o, end, duration_s).whenMotionReduced(Tween::Fade(ScaleFade{&o, end, part}));
}

}  // namespace engine
