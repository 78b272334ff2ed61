#pragma once
// Gives its object's image one of the scene's pictures, picked on creation with the engine's own
// generator, never the match stream. Without an image or pictures the image stays as it was.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace game {

class RandomBackgroundView : public engine::Component {
  public:
    // Set by the scene.
    std::vector<engine::SpriteRef> _backgrounds;

  protected:
    void onCreate() override;
};

}  // namespace game
