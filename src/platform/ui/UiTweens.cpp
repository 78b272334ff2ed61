#include "platform/ui/UiTweens.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace qm {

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

}  // namespace qm
