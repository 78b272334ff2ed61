#pragma once
// Gives its object's image one of the scene's pictures, picked on creation with the engine's own
// generator, never the match stream. Without an image or pictures the image stays as it was.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace quill {

class RandomBackgroundView : public qm::Component {
  public:
    // Set by the scene.
    std::vector<qm::SpriteRef> _backgrounds;

  protected:
    void onCreate() override;
};

}  // namespace quill
