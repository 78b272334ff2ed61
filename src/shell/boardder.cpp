/*
 * Reads the height once at start and writes that square size back on each update; without a
 * RectTransform it does nothing.
 */
#include "shell/boardder.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void boardder::onStart() {
    rectTransform = object().get<engine::RectTransform>();
    if (rectTransform == nullptr) return;
    const float side = rectTransform->sizeDelta.y;
    moss = {side, side};
    SetSquareSize();
}

void boardder::SetSquareSize() {
    if (rectTransform != nullptr) rectTransform->sizeDelta = moss;
}

}  // namespace game
