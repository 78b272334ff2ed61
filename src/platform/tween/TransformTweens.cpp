/*
 * Builds tweens for a scene object's position and scale, or for a caller's own value, and hands
 * them to the engine's tween manager. The transform tweens bind a getter and a setter to the
 * object through objectTween(). shakePosition() instead adds a Shake, a step with its own state
 * that swings the object around the place it had at the first step.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// The lambdas keep a plain pointer to o, so its life token goes along as the tween's owner.
template <class V, class Get, class Set>
Tween& objectTween(SceneObject& o, Get get, Set set, V to, float duration_s) {
    SceneObject* p = &o;
    return o.engine().tweens().to<V>(
        o.life(), [p, get] { return get(*p); }, [p, set](V v) { set(*p, v); }, to, duration_s);
}

// Everything lives in the tween's own step, so a shake allocates nothing; the swings' angles
// are drawn when it starts, in the order a list of points would draw them.
struct Shake {
    static constexpr int kMostSwings = 40;  // far above what a frame rate can show
    SceneObject* object;
    Random* random;
    ShakeSettings s;
    Vec3 origin{};
    std::array<float, kMostSwings> angles{};
    int swings = 0;
    bool started = false;

    void start() {
        // Read at the first step, so a move made after the shake was created still counts.
        origin = object->localPosition();
        // A vibrato of 10 over 0.5 s gives 5 swings. The upper bound keeps the loop inside angles.
        swings =
            std::clamp(static_cast<int>(std::lround(s.vibrato * s.duration_s)), 1, kMostSwings);
        float angle = random->range(0.0f, 360.0f);
        for (int i = 0; i < swings; ++i) {
            // Each swing heads roughly back across, turned by up to the randomness.
            angle += 180.0f + random->range(-s.randomness_deg, s.randomness_deg);
            angles[static_cast<size_t>(i)] = angle * 3.14159265f / 180.0f;
        }
        started = true;
    }
    // The offsets the shake passes through: swing i, then 0 at the end.
    Vec3 point(int i) const {
        if (i < 0 || i >= swings) return {};
        // With 5 swings the strength runs 1, 0.8, 0.6, 0.4, 0.2.
        const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / swings : 1.0f;
        const float rad = angles[static_cast<size_t>(i)];
        return {std::cos(rad) * s.strength.x * fade, std::sin(rad) * s.strength.y * fade, 0};
    }
    void operator()(float e, bool last) {
        if (!started) start();
        Vec3 offset{};
        if (!last) {
            // The path has swings + 1 equal legs, the first leaving 0 and the last returning to
            // it. With 5 swings and e = 0.25, f is 1.5, so the offset lies halfway between
            // point(0) and point(1).
            const int points = swings + 1;
            const float f = e * static_cast<float>(points);
            const int i = static_cast<int>(f);
            const Vec3 a = i == 0 ? Vec3{} : point(std::min(i, points) - 1);
            const Vec3 b = point(std::min(i, points - 1));
            offset = Lerp<Vec3>::at(a, b, f - static_cast<float>(i));
        }
        if (s.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        // Set from origin each time, so the last step's zero offset restores the start exactly;
        // moves made by other code during the shake are overwritten.
        object->setLocalPosition(origin + offset);
    }
};

}  // namespace

Tween& tweenPosition(SceneObject& o, Vec3 to, float duration_s) {
    return objectTween<Vec3>(
        o, [](SceneObject& s) { return s.position(); },
        [](SceneObject& s, Vec3 v) { s.setPosition(v); }, to, duration_s);
}

Tween& tweenLocalPosition(SceneObject& o, Vec3 to, float duration_s) {
    return objectTween<Vec3>(
        o, [](SceneObject& s) { return s.localPosition(); },
        [](SceneObject& s, Vec3 v) { s.setLocalPosition(v); }, to, duration_s);
}

Tween& tweenLocalX(SceneObject& o, float to, float duration_s) {
    return objectTween<float>(
        o, [](SceneObject& s) { return s.localPosition().x; },
        [](SceneObject& s, float x) {
            // Reads the position afresh at each step and changes x alone, so a tween on y can run
            // alongside.
            Vec3 p = s.localPosition();
            p.x = x;
            s.setLocalPosition(p);
        },
        to, duration_s);
}

Tween& tweenLocalY(SceneObject& o, float to, float duration_s) {
    return objectTween<float>(
        o, [](SceneObject& s) { return s.localPosition().y; },
        [](SceneObject& s, float y) {
            Vec3 p = s.localPosition();
            p.y = y;
            s.setLocalPosition(p);
        },
        to, duration_s);
}

Tween& tweenScale(SceneObject& o, Vec3 to, float duration_s) {
    return objectTween<Vec3>(
        o, [](SceneObject& s) { return s.localScale(); },
        [](SceneObject& s, Vec3 v) { s.setLocalScale(v); }, to, duration_s);
}

Tween& tweenFloat(const LifeToken& owner, std::function<float()> get,
                  std::function<void(float)> set, float to, float duration_s, Engine& engine) {
    return engine.tweens().to<float>(owner, std::move(get), std::move(set), to, duration_s);
}

Tween& tweenInt(const LifeToken& owner, std::function<int()> get, std::function<void(int)> set,
                int to, float duration_s, Engine& engine) {
    return engine.tweens().to<int>(owner, std::move(get), std::move(set), to, duration_s);
}

Tween& shakePosition(SceneObject& o, const ShakeSettings& s) {
    // The angles alone take 160 bytes, so raising kMostSwings soon reaches this limit.
    static_assert(sizeof(Shake) <= 256, "a shake must fit in its tween's step");
    // The settings are copied into the Shake, so s may go away after the call. Linear easing gives
    // the legs equal time; another curve would bunch the swings.
    return o.engine()
        .tweens()
        .add(o.life(), s.duration_s, nullptr, Shake{&o, &o.engine().random(), s})
        .ease(Ease::Linear);
}

}  // namespace engine
