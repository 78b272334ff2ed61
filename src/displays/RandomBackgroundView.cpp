/*
 * Swaps in a randomly chosen sprite once, when the object is created.
 */
#include "displays/RandomBackgroundView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void RandomBackgroundView::onCreate() {
    engine::Image* image = object().get<engine::Image>();
    if (image == nullptr || _backgrounds.empty()) return;
    // The upper bound is exclusive: three pictures give 0, 1 or 2.
    const int index = engine().random().range(0, static_cast<int>(_backgrounds.size()));
    image->sprite = _backgrounds[static_cast<std::size_t>(index)];
}

}  // namespace game
