// One engine frame of a scene whose ball tube is full (six balls in view, the seventh view
// pooled) while no ball is called: the views' per-frame steps (countdown fill, state machine)
// and the rest of the frame. Reports time and heap allocations per frame; the goal is none.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "platform/engine/Engine.h"
#include "support/TubeScene.h"

namespace {

// `countingDown`: every ball's countdown is still draining (and writing the meter) each frame.
void runFullTube(benchmark::State& state, bool countingDown) {
    engine::Engine engine;
    tubescene::Tube t = tubescene::addTube(engine.scene());
    if (countingDown) {
        for (int i = 0; i < t.viewCount(); ++i)
            t.view(i).fillDuration = 1e5f;  // drains for millions of frames
    }
    t.callMany(7);  // the first leaves, six stay
    for (int i = 0; i < 600; ++i)
        engine.frame(1.0 / 60);  // moves and the exit are over

    bench::measureFrames(state, engine);
    state.counters["balls_in_view"] = static_cast<double>(t.inView().size());
    state.counters["stamina"] = t.meter.lastballstamina;
}

void BM_FullTubeFrame(benchmark::State& state) {
    runFullTube(state, false);
}
BENCHMARK(BM_FullTubeFrame)->Unit(benchmark::kMicrosecond);

void BM_FullTubeFrameCountdownsRunning(benchmark::State& state) {
    runFullTube(state, true);
}
BENCHMARK(BM_FullTubeFrameCountdownsRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
