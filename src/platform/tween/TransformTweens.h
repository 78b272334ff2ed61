#pragma once
// Tweens of a scene object's placement, and the shake. Each targets the object: destroying it
// kills the tween silently.
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class SceneObject;

Tween& tweenPosition(SceneObject& o, Vec3 to, float duration_s);
Tween& tweenLocalPosition(SceneObject& o, Vec3 to, float duration_s);
Tween& tweenLocalX(SceneObject& o, float to, float duration_s);
Tween& tweenLocalY(SceneObject& o, float to, float duration_s);
Tween& tweenScale(SceneObject& o, Vec3 to, float duration_s);
inline Tween& tweenScale(SceneObject& o, float to, float duration_s) {
    return tweenScale(o, Vec3{to, to, to}, duration_s);
}
// A number that belongs to `owner` (a component's field, a label's count).
Tween& tweenFloat(const LifeToken& owner, std::function<float()> get,
                  std::function<void(float)> set, float to, float duration_s, class Engine& engine);
Tween& tweenInt(const LifeToken& owner, std::function<int()> get, std::function<void(int)> set,
                int to, float duration_s, class Engine& engine);

struct ShakeSettings {
    float duration_s = 1;
    Vec3 strength{1, 1, 0};
    int vibrato = 10;           // oscillations over the duration
    float randomness_deg = 90;  // how far each swing may turn from straight back
    bool snapping = false;      // whole units only
    bool fadeOut = true;        // the swings shrink to nothing
};
// Shakes the local position around where it was when the shake starts, and puts it back at the
// end. Swings draw from the engine's own generator, never the match stream.
Tween& shakePosition(SceneObject& o, const ShakeSettings& settings);

}  // namespace engine
