#pragma once
// Tweens of UI properties: colour, alpha (of a graphic or a canvas group), fill amount; and the
// scale-in or scale-out that fades instead while motion is reduced.
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;
class SceneObject;

Tween& tweenColor(Graphic& g, Color to, float duration_s);
Tween& tweenAlpha(Graphic& g, float to, float duration_s);
Tween& tweenAlpha(CanvasGroup& group, float to, float duration_s);
Tween& tweenFill(Image& image, float to, float duration_s);

// A thing that scales in or out (a panel, a picture, a ball). While motion is reduced it fades
// instead, over the first kCalmFade_s of the tween (all of it when shorter), through the
// object's CanvasGroup, one added if it has none: in, with the scale at its end from the start;
// out, keeping its scale until the last step writes the end. Delay, duration and completion stay
// as they are, and the group's alpha ends where it began.
inline constexpr float kCalmFade_s = 0.18f;
Tween& tweenScaleOrFade(SceneObject& o, float to, float duration_s);

}  // namespace engine
