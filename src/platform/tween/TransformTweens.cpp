#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace qm {
namespace {

template <class V, class Get, class Set>
Tween& objectTween(SceneObject& o, Get get, Set set, V to, float duration_s) {
    SceneObject* p = &o;
    return o.engine().tweens().to<V>(
        o.life(), [p, get] { return get(*p); }, [p, set](V v) { set(*p, v); }, to, duration_s);
}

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
    struct State {
        Vec3 origin;
        std::vector<Vec3> points;  // offsets the shake passes through, ending at 0
    };
    auto state = std::make_shared<State>();
    SceneObject* p = &o;
    Random* random = &o.engine().random();
    auto begin = [p, state, s, random] {
        state->origin = p->localPosition();
        state->points.clear();
        const int swings = std::max(1, static_cast<int>(std::lround(s.vibrato * s.duration_s)));
        float angle = random->range(0.0f, 360.0f);
        for (int i = 0; i < swings; ++i) {
            const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / swings : 1.0f;
            // Each swing heads roughly back across, turned by up to the randomness.
            angle += 180.0f + random->range(-s.randomness_deg, s.randomness_deg);
            const float rad = angle * 3.14159265f / 180.0f;
            state->points.push_back(
                {std::cos(rad) * s.strength.x * fade, std::sin(rad) * s.strength.y * fade, 0});
        }
        state->points.push_back({});
    };
    auto apply = [p, state, s](float e, bool last) {
        Vec3 offset{};
        if (!last && !state->points.empty()) {
            const float f = e * static_cast<float>(state->points.size());
            const auto i = static_cast<size_t>(f);
            const Vec3 a = i == 0 ? Vec3{} : state->points[std::min(i, state->points.size()) - 1];
            const Vec3 b = state->points[std::min(i, state->points.size() - 1)];
            offset = Lerp<Vec3>::at(a, b, f - static_cast<float>(i));
        }
        if (s.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        p->setLocalPosition(state->origin + offset);
    };
    return o.engine()
        .tweens()
        .add(o.life(), s.duration_s, std::move(begin), std::move(apply))
        .ease(Ease::Linear);
}

}  // namespace qm
