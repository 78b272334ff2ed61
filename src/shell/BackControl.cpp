/*
 * Escape, the back key and the button's press all end in goBack, which does nothing while no
 * `back` is set.
 */
#include "shell/BackControl.h"

#include "platform/engine/Engine.h"

namespace game {

void BackControl::goBack() {
    if (back) back();
}

void BackControl::onUpdate() {
    const engine::Input& input = engine().input();
    if (input.keyDownThisFrame(engine::Key::Escape) || input.keyDownThisFrame(engine::Key::Back))
        goBack();
}

}  // namespace game
