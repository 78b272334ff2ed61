#pragma once
// Tweens of UI properties: colour, alpha (of a graphic or a canvas group), fill amount.
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace qm {

class Graphic;
class Image;
class CanvasGroup;

Tween& tweenColor(Graphic& g, Color to, float duration_s);
Tween& tweenAlpha(Graphic& g, float to, float duration_s);
Tween& tweenAlpha(CanvasGroup& group, float to, float duration_s);
Tween& tweenFill(Image& image, float to, float duration_s);

}  // namespace qm
