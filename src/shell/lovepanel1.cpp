/*
 * Runs the pop-up as a chain of tweens in which each completion starts the next step: backdrop
 * then content on opening, content then backdrop on closing, and deactivation last.
 */
#include "shell/lovepanel1.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace game {

void lovepanel1::onCreate() {
    lovepanelobject = object().get<engine::Image>();
    if (lovepanelobject != nullptr) {
        transparentColor = lovepanelobject->color.withAlpha(0);
        // Both parts start invisible, the state closing also leaves them in, so each opening
        // animates from the same point.
        lovepanelobject->color = transparentColor;
    }
    if (lovepanelimage != nullptr) lovepanelimage->setLocalScale({0, 0, 0});
}

void lovepanel1::onEnable() {
    if (lovepanelobject == nullptr) return;
    engine::tweenColor(*lovepanelobject, opaqueColor, kStep_s).onComplete([this] { animate1(); });
}

void lovepanel1::animate1() {
    if (lovepanelimage != nullptr)
        engine::tweenScaleOrFade(*lovepanelimage, 1, kStep_s).ease(engine::Ease::OutExpo);
}

void lovepanel1::closelove() {
    // With no content to shrink, no completion would come, so the next step is called directly.
    if (lovepanelimage == nullptr) return closelove2();
    engine::tweenScaleOrFade(*lovepanelimage, 0, kStep_s)
        .ease(engine::Ease::OutExpo)
        .onComplete([this] { closelove2(); });
}

void lovepanel1::closelove2() {
    // Likewise, a panel without a backdrop hides at once.
    if (lovepanelobject == nullptr) return closeComplete();
    engine::tweenColor(*lovepanelobject, transparentColor, kStep_s).onComplete([this] {
        closeComplete();
    });
}

void lovepanel1::closeComplete() {
    object().setActive(false);
}

}  // namespace game
