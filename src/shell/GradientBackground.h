#pragma once
// Paints a raw image with a vertical two-colour gradient from a texture two pixels high, sampled
// bilinearly and clamped: the bottom quarter in the first colour, a blend over the middle half,
// the top quarter in the second.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class RawImage;
struct Sprite;
}  // namespace engine

namespace game {

class GradientBackground : public engine::Component {
  public:
    engine::RawImage* image = nullptr;
    engine::Color bottomColor{1, 1, 1, 1};
    engine::Color topColor{0, 0, 0, 1};
    std::shared_ptr<engine::Sprite> backgroundTexture;

    // Bottom pixel first; the same texture is reused on every call.
    void SetColor(engine::Color color1, engine::Color color2);

  protected:
    void onCreate() override;
};

}  // namespace game
