// The full card's heap in a bare engine: 99 boxes of 40 units, three every 0.02 s, under gravity
// scale 50 into a 560 × 600 bin, stepped for the six seconds the ending stays on screen. Reports
// the time per heap and the heap's height at the end (how far its top box stands above the
// floor), so a change that makes the heap cheaper shows whether it also changed its shape.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

float dropHeap(qm::Engine& engine) {
    qm::Scene& scene = engine.scene();
    qm::SceneObject& bin = scene.create({.localPosition = {540, 640, 0}});
    const struct {
        qm::Vec2 size, offset;
    } sides[] = {{{560, 0.1f}, {0, -300}}, {{0.1f, 600}, {-280, 0}}, {{0.1f, 600}, {280, 0}}};
    for (const auto& side : sides) {
        auto& wall = bin.add<qm::BoxCollider2D>();
        wall.size = side.size;
        wall.offset = side.offset;
    }
    std::vector<qm::SceneObject*> balls;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        // A drop every 0.02 s is a drop every frame or so at 60 frames per second.
        if (frame < 33) {
            for (int i = 0; i < 3; ++i) {
                const float x = engine.random().range(-30.0f, 30.0f);
                qm::SceneObject& ball =
                    scene.create({.parent = &bin, .localPosition = {x, 120, 0}});
                ball.add<qm::BoxCollider2D>().size = {40, 40};
                auto& body = ball.add<qm::Rigidbody2D>();
                body.gravityScale = 50;
                body.mass = 100;
                body.linearDrag = 0.5f;
                body.angularDrag = 0.5f;
                balls.push_back(&ball);
            }
        }
        engine.frame(1.0 / 60);
    }
    float top = 0;
    for (const qm::SceneObject* ball : balls)
        top = std::max(top, ball->position().y - (bin.position().y - 300));
    scene.destroy(bin);
    engine.frame(1.0 / 60);
    return top;
}

void BM_FullCardHeap(benchmark::State& state) {
    qm::Engine engine;
    float height = 0;
    for (auto _ : state)
        height = dropHeap(engine);
    state.counters["heap_height"] = height;
}
BENCHMARK(BM_FullCardHeap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
