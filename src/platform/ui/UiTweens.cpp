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
            if (in || t >= 1) object->setLocalScale(to);
            if (CanvasGroup* g = group.get()) g->alpha = base;
            return;
        }
        if (!started) {
            started = true;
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
            const float f = part > 0 ? std::min(1.0f, t / part) : 1.0f;
            g->alpha = base * (in ? f : 1 - f);
        }
    }
};

}  // namespace

Tween& tweenColor(Graphic& g, Color to, float duration_s) {
    Graphic* p = &g;
    return g.engine().tweens().to<Color>(
        g.life(), [p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration_s);
}

Tween& tweenAlpha(Graphic& g, float to, float duration_s) {
    Graphic* p = &g;
    return g.engine().tweens().to<float>(
        g.life(), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, duration_s);
}

Tween& tweenAlpha(CanvasGroup& group, float to, float duration_s) {
    CanvasGroup* p = &group;
    return group.engine().tweens().to<float>(
        group.life(), [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, to, duration_s);
}

Tween& tweenFill(Image& image, float to, float duration_s) {
    Image* p = &image;
    return image.engine().tweens().to<float>(
        image.life(), [p] { return p->fillAmount(); }, [p](float f) { p->setFillAmount(f); }, to,
        duration_s);
}

Tween& tweenScaleOrFade(SceneObject& o, float to, float duration_s) {
    const Vec3 end{to, to, to};
    const float part = duration_s > 0 ? std::min(1.0f, kCalmFade_s / duration_s) : 1.0f;
    return tweenScale(o, end, duration_s).whenMotionReduced(Tween::Fade(ScaleFade{&o, end, part}));
}

}  // namespace engine
