// The full card's heap in a bare engine (tests/support/FallingHeap.h), stepped for six seconds
// (the summary comes over it after about four). BM_FullCardHeap/resting:1 drops the balls with the
// card's rest speed, so the heap falls asleep once settled; /resting:0 without, creeping as Box2D
// alone leaves it. Reports the time per heap, the heap's height at the end (how far its top
// ball stands above the floor), its mean height, and when it fell asleep (frame; -1: never), so a
// cheaper heap shows whether it also changed its shape.
#include <benchmark/benchmark.h>

#include <memory>

#include "card/BingoCardView.h"
#include "support/FallingHeap.h"

namespace {

void BM_FullCardHeap(benchmark::State& state) {
    const float restSpeed = state.range(0) != 0 ? quill::BingoCardView::kFallingBallRestSpeed : 0;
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

}  // namespace

BENCHMARK_MAIN();
