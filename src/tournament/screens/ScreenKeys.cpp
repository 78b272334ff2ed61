/*
 * Puts keyboard play on a scene, focuses its main control, and adds an object whose back action
 * closes an open panel first and otherwise runs the caller's function.
 */
#include "tournament/screens/ScreenKeys.h"

#include "card/KeyboardPlay.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "scenes/KeyboardTemplates.h"
#include "shell/BackControl.h"
#include "tournament/screens/FairPlayPanel.h"

namespace tournament {

void addScreenKeys(engine::Scene& scene, engine::Button& main, FairPlayPanel* panel,
                   std::function<void()> back) {
    game::KeyboardPlay& play = game::buildKeyboardPlay(scene);
    play.arrowsBetweenControls = true;
    play.focus(main);
    auto& keys = scene.create({.name = "ScreenBack"}).add<game::BackControl>();
    // The lambda outlives this call, so it owns `back`; both a null panel and an empty function
    // are allowed.
    keys.back = [open = engine::Ref<FairPlayPanel>(panel), back = std::move(back)] {
        if (FairPlayPanel* p = open.get(); p != nullptr && p->isOpen()) {
            p->hide();
            return;
        }
        if (back) back();
    };
}

}  // namespace tournament
