#pragma once
// Paints a raw image with a vertical two-colour gradient from a texture two pixels high, sampled
// bilinearly and clamped: the bottom quarter in the first colour, a blend over the middle half,
// the top quarter in the second.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qm {
class RawImage;
struct Sprite;
}  // namespace qm

namespace quill {

class GradientBackground : public qm::Component {
  public:
    qm::RawImage* image = nullptr;
    qm::Color bottomColor{1, 1, 1, 1};
    qm::Color topColor{0, 0, 0, 1};
    std::shared_ptr<qm::Sprite> backgroundTexture;

    // Bottom pixel first; the same texture is reused on every call.
    void SetColor(qm::Color color1, qm::Color color2);

  protected:
    void onCreate() override;
};

}  // namespace quill
