#include "shell/BackControl.h"

#include "platform/engine/Engine.h"

namespace quill {

void BackControl::goBack() {
    if (back) back();
}

void BackControl::onUpdate() {
    const qm::Input& input = engine().input();
    if (input.keyDownThisFrame(qm::Key::Escape) || input.keyDownThisFrame(qm::Key::Back)) goBack();
}

}  // namespace quill
