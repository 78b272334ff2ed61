/*
 * Runs the panel's opening and closing as chains of tweens, each step started by the completion of
 * the one before it.
 */
#include "shell/lovepanel1.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace quill {

void lovepanel1::onCreate() {
    lovepanelobject = object().get<qm::Image>();
    if (lovepanelobject != nullptr) {
        // Keeps the backdrop's own hue at zero alpha; the fade in starts from this colour and the
        // fade out ends on it.
        transparentColor = lovepanelobject->color.withAlpha(0);
        lovepanelobject->color = transparentColor;
    }
    if (lovepanelimage != nullptr) lovepanelimage->setLocalScale({0, 0, 0});
}

void lovepanel1::onEnable() {
    if (lovepanelobject == nullptr) return;
    qm::tweenColor(*lovepanelobject, opaqueColor, kStep_s).onComplete([this] { animate1(); });
}

void lovepanel1::animate1() {
    if (lovepanelimage != nullptr)
        qm::tweenScaleOrFade(*lovepanelimage, 1, kStep_s).ease(qm::Ease::OutExpo);
}

void lovepanel1::closelove() {
    // A missing image skips its tween and goes straight to the next step, so the panel still ends
    // up inactive.
    if (lovepanelimage == nullptr) return closelove2();
    qm::tweenScaleOrFade(*lovepanelimage, 0, kStep_s).ease(qm::Ease::OutExpo).onComplete([this] {
        closelove2();
    });
}

void lovepanel1::closelove2() {
    if (lovepanelobject == nullptr) return closeComplete();
    qm::tweenColor(*lovepanelobject, transparentColor, kStep_s).onComplete([this] {
        closeComplete();
    });
}

void lovepanel1::closeComplete() {
    object().setActive(false);
}

}  // namespace quill
