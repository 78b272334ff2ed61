#pragma once
// TweenManager: steps every running tween once per frame, on scaled or real time. A tween added
// while the manager steps (a completion starting the next stage) takes its first step next frame.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace qm {

class Clock;

template <class V>
struct Lerp {
    static V at(const V& a, const V& b, float t) { return a + (b - a) * t; }
};
template <>
struct Lerp<int> {
    static int at(int a, int b, float t) {
        return static_cast<int>(std::lround(a + static_cast<float>(b - a) * t));
    }
};
template <>
struct Lerp<Color> {
    static Color at(Color a, Color b, float t) {
        return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
    }
};

class TweenManager {
  public:
    Tween& add(std::shared_ptr<const Life> target, float duration_s, std::function<void()> begin,
               Tween::Apply apply);

    // A tween of any value between what `get` reads at the start and `end`.
    template <class V>
    Tween& to(std::shared_ptr<const Life> target, std::function<V()> get,
              std::function<void(V)> set, V end, float duration_s) {
        auto from = std::make_shared<V>();
        return add(
            std::move(target), duration_s, [get = std::move(get), from] { *from = get(); },
            [set = std::move(set), from, end](float e, bool last) {
                set(last ? end : Lerp<V>::at(*from, end, e));
            });
    }

    // Stops every tween of this target (the completion runs only with complete = true).
    void kill(const Life* target, bool complete = false);
    void tick(const Clock& clock);
    size_t running() const;

    // The player's reduced-motion choice: decorative tweens then stay, jump or land (see Calm).
    void setMotionReduced(bool reduced) { motionReduced_ = reduced; }
    bool motionReduced() const { return motionReduced_; }

  private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool motionReduced_ = false;
    bool ticking_ = false;
};

}  // namespace qm
