#pragma once
// TweenManager: steps every running tween once per frame, on scaled or real time. A tween added
// while the manager steps (a completion starting the next stage) takes its first step next frame.
// Finished tweens are kept and reused, so a game that starts as many tweens as it ever has
// running at once allocates nothing for them.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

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
    Tween& add(std::shared_ptr<const Life> target, float duration_s, Tween::Step begin,
               Tween::Apply apply);

    // A tween of any value between what `get` reads at the start and `end`. The start value is
    // read on the tween's first step (the start, after any delay), where its begin step would.
    template <class V, class Get, class Set>
    Tween& to(std::shared_ptr<const Life> target, Get get, Set set, V end, float duration_s) {
        return add(std::move(target), duration_s, nullptr,
                   [get = std::move(get), set = std::move(set), end, from = V{}, started = false](
                       float e, bool last) mutable {
                       if (!started) {
                           from = get();
                           started = true;
                       }
                       set(last ? end : Lerp<V>::at(from, end, e));
                   });
    }

    // Stops every tween of this target (the completion runs only with complete = true).
    void kill(const Life* target, bool complete = false);
    void tick(const Clock& clock);
    size_t running() const;

    // The player's reduced-motion choice: decorative tweens do what their ReducedMotion says.
    void setMotionReduced(bool reduced) { motionReduced_ = reduced; }
    bool motionReduced() const { return motionReduced_; }

  private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool motionReduced_ = false;
    std::vector<std::unique_ptr<Tween>> spare_;  // finished, retired, ready for reuse
    bool ticking_ = false;
};

}  // namespace engine
