// The full card's heap in a bare engine (tests/support/FallingHeap.h), stepped for six seconds
// (the summary comes over it after about four). BM_FullCardHeap/resting:1 drops the balls with the
// card's rest speed, so the heap falls asleep once settled; /resting:0 without, creeping as Box2D
// alone leaves it. Reports the time per heap, the heap's height at the end (how far its top
// ball stands above the floor), its mean height, and when it fell asleep (frame; -1: never), so a
// cheaper heap shows whether it also changed its shape. BM_SleepingHeapStepUnderUi is one step of
// a world whose 99 bodies sleep under a chain of UI rectangles, as the card's heap does once
// settled: Box2D is skipped, so this is the step's own reading of where game code put objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "card/BingoCardView.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"
#include "support/FallingHeap.h"

namespace {

void BM_FullCardHeap(benchmark::State& state) {
    const float restSpeed = state.range(0) != 0 ? game::BingoCardView::kFallingBallRestSpeed : 0;
    float height = 0, mean = 0;
    int asleepAt = -1;
    for (auto _ : state) {
        state.PauseTiming();  // a fresh engine each time, so every heap falls alike
        auto heap = std::make_unique<heap::FallingHeap>(restSpeed);
        state.ResumeTiming();
        asleepAt = -1;
        while (heap->frames() < 6 * 60) {
            heap->run(1);
            if (asleepAt < 0 && heap->asleep() == heap::FallingHeap::kBalls)
                asleepAt = heap->frames();
        }
        height = heap->height();
        mean = heap->meanHeight();
        state.PauseTiming();
        heap.reset();
        state.ResumeTiming();
    }
    state.counters["heap_height"] = height;
    state.counters["mean_height"] = mean;
    state.counters["asleep_at_frame"] = asleepAt;
}
BENCHMARK(BM_FullCardHeap)->ArgName("resting")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SleepingHeapStepUnderUi(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    // Canvas, screen, card, heap container: each rectangle inset in its parent, as the card's are.
    engine::SceneObject* parent = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int depth = 0; depth < 4; ++depth) {
        engine::SceneObject& o = scene.create({.parent = parent, .localScale = {0.9f, 0.9f, 1}});
        auto& rect = o.add<engine::RectTransform>();
        if (parent == nullptr) {
            rect.sizeDelta = {1080, 1920};
        } else {
            rect.stretch(20, 30, 20, 30);
        }
        parent = &o;
    }
    for (int i = 0; i < heap::FallingHeap::kBalls; ++i) {
        engine::SceneObject& ball = scene.create({.parent = parent});
        ball.add<engine::RectTransform>().place(
            {0.5f, 0.5f},
            {static_cast<float>(i % 11) * 45 - 225, static_cast<float>(i / 11) * 45 - 200},
            {40, 40});
        ball.add<engine::BoxCollider2D>().size = {40, 40};
        auto& body = ball.add<engine::Rigidbody2D>();
        body.gravityScale = 0;  // apart and weightless: each rests on its own
        body.restSpeed = game::BingoCardView::kFallingBallRestSpeed;
        bodies.push_back(&body);
    }
    for (int frame = 0; frame < 60; ++frame)
        engine.frame(1.0 / 60);
    if (!std::all_of(bodies.begin(), bodies.end(), [](auto* b) { return b->asleep(); })) {
        state.SkipWithError("the heap did not fall asleep");
        return;
    }
    for (auto _ : state)
        engine.physics().step(1.0f / 60);
}
BENCHMARK(BM_SleepingHeapStepUnderUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
