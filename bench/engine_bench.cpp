// One engine frame of a steady scene: 500 objects stepping each frame, 100 running tweens and
// 50 pending delayed calls. Reports time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0;

  protected:
    void onUpdate() override { angle += engine().clock().deltaTime() * 90.0f; }
};

void BM_SteadyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject& o = scene.create({.name = "Object"});
        o.add<Spinner>();
        objects.push_back(&o);
    }
    for (int i = 0; i < 100; ++i) {
        engine::tweenLocalPosition(*objects[static_cast<size_t>(i)], {100, 200, 0}, 1e6f)
            .ease(engine::Ease::OutQuad);
    }
    for (int i = 0; i < 50; ++i) {
        objects[static_cast<size_t>(i)]->components()[0]->invoke(1e6f, [] {});
    }
    for (int i = 0; i < 10; ++i)
        engine.frame(1.0 / 60);  // starts run, tweens begin

    bench::measureFrames(state, engine);
    state.counters["tweens"] = static_cast<double>(engine.tweens().running());
    state.counters["delayed_calls"] = static_cast<double>(engine.scheduler().pending());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
