#pragma once
// Image: a sprite (or a plain rectangle when there is none) tinted by its colour. A filled image
// shows `fillAmount` (0..1) of itself: horizontally from the left, vertically from the bottom, or
// radially clockwise from the top.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    SpriteRef sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // right, top, or counter-clockwise instead
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

// RawImage: shows a texture made at run time (a gradient, a picture the game paints).
class RawImage : public Graphic {
  public:
    SpriteRef texture;
};

}  // namespace engine
